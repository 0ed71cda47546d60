// A signal may end the program at any point: the handler must find every temporary file and
// every append under way without a lock or an allocation. Entries form lists that only grow;
// a released entry is reused and none is ever freed, so the handler can walk them at any
// moment.
#include "uncommitted_outputs.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

}  // namespace

// A free entry taken for filling, or a new one when none is free.
UncommittedEntry* take_temporary_entry() {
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

void name_temporary(UncommittedEntry* entry, const std::string& name) {
  const std::size_t n = std::min(name.size(), sizeof entry->name - 1);
  std::memcpy(entry->name, name.data(), n);
  entry->name[n] = '\0';
  entry->owner = ::getpid();
}

void enter_temporary(UncommittedEntry* entry) { entry->state.store(UncommittedEntry::Held, std::memory_order_release); }

void release_temporary(UncommittedEntry*& entry) {
  if (!entry) return;
  entry->state.store(UncommittedEntry::Free, std::memory_order_release);
  entry = nullptr;
}

struct PendingAppend {
  enum State { Free, Taken, Armed };
  std::atomic<int> state{Taken};
  pid_t owner = 0;
  int fd = -1;
  off_t from = 0;
  PendingAppend* next = nullptr;
};

namespace {

std::atomic<PendingAppend*> appends{nullptr};

}  // namespace

PendingAppend* take_pending_append() {
  for (PendingAppend* e = appends.load(std::memory_order_acquire); e; e = e->next) {
    int expected = PendingAppend::Free;
    if (e->state.compare_exchange_strong(expected, PendingAppend::Taken)) {
      e->owner = ::getpid();
      return e;
    }
  }
  auto* e = new PendingAppend;
  e->owner = ::getpid();
  e->next = appends.load(std::memory_order_relaxed);
  while (!appends.compare_exchange_weak(e->next, e, std::memory_order_release, std::memory_order_relaxed)) {
  }
  return e;
}

void arm_append(PendingAppend* entry, int fd, long long from) {
  entry->fd = fd;
  entry->from = static_cast<off_t>(from);
  entry->state.store(PendingAppend::Armed, std::memory_order_release);
}

void disarm_append(PendingAppend* entry) { entry->state.store(PendingAppend::Taken, std::memory_order_release); }

void give_back_append(PendingAppend*& entry) {
  if (!entry) return;
  entry->state.store(PendingAppend::Free, std::memory_order_release);
  entry = nullptr;
}

namespace {
const char* const watchedWhole = std::getenv("SUITE_STOP_WHILE_PENDING");
const char* const watchedAppend = std::getenv("SUITE_STOP_WHILE_APPENDING");
bool stopped = false;
}  // namespace

bool watched(Watch kind, const std::string& name) {
  const char* end = kind == Watch::Whole ? watchedWhole : watchedAppend;
  return end && *end && !stopped && std::string_view(name).ends_with(end);
}

void stop_watched() {
  stopped = true;
  ::raise(SIGSTOP);
}

}  // namespace detail

void cut_back_pending_appends() {
  const pid_t self = ::getpid();
  for (detail::PendingAppend* e = detail::appends.load(std::memory_order_acquire); e; e = e->next)
    if (e->state.load(std::memory_order_acquire) == detail::PendingAppend::Armed && e->owner == self)
      (void)::ftruncate(e->fd, e->from);
}

void remove_uncommitted_outputs() {
  const pid_t self = ::getpid();
  for (detail::UncommittedEntry* e = detail::entries.load(std::memory_order_acquire); e; e = e->next)
    if (e->state.load(std::memory_order_acquire) == detail::UncommittedEntry::Held && e->owner == self)
      ::unlink(e->name);
}

}  // namespace rio
