// A signal may end the program at any point: the handler must find every temporary file
// without a lock or an allocation. Entries form a list that only grows; a released entry
// is reused and none is ever freed, so the handler can walk the list at any moment.
#include "uncommitted_outputs.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace rio {
namespace detail {

struct UncommittedEntry {
  enum State { Free, Filling, Held };
  std::atomic<int> state{Filling};
  pid_t owner = 0;            // a forked child removes none of its parent's files
  char name[PATH_MAX] = {};   // a longer name could not have been created
  UncommittedEntry* next = nullptr;
};

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<UncommittedEntry*>::is_always_lock_free);

std::atomic<UncommittedEntry*> entries{nullptr};

// A free entry taken for filling, or a new one when none is free.
UncommittedEntry* TakeEntry() {
  for (UncommittedEntry* e = entries.load(std::memory_order_acquire); e; e = e->next) {
    int expected = UncommittedEntry::Free;
    if (e->state.compare_exchange_strong(expected, UncommittedEntry::Filling)) return e;
  }
  auto* e = new UncommittedEntry;
  e->next = entries.load(std::memory_order_relaxed);
  while (!entries.compare_exchange_weak(e->next, e, std::memory_order_release, std::memory_order_relaxed)) {
  }
  return e;
}

}  // namespace

UncommittedEntry* hold_temporary(const std::string& name) {
  UncommittedEntry* e = TakeEntry();
  const std::size_t n = std::min(name.size(), sizeof e->name - 1);
  std::memcpy(e->name, name.data(), n);
  e->name[n] = '\0';
  e->owner = ::getpid();
  e->state.store(UncommittedEntry::Held, std::memory_order_release);
  return e;
}

void release_temporary(UncommittedEntry*& entry) {
  if (!entry) return;
  entry->state.store(UncommittedEntry::Free, std::memory_order_release);
  entry = nullptr;
}

}  // namespace detail

void remove_uncommitted_outputs() {
  const pid_t self = ::getpid();
  for (detail::UncommittedEntry* e = detail::entries.load(std::memory_order_acquire); e; e = e->next)
    if (e->state.load(std::memory_order_acquire) == detail::UncommittedEntry::Held && e->owner == self)
      ::unlink(e->name);
}

}  // namespace rio
