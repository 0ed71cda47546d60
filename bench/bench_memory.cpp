// Replaced global allocation: each block carries its size in a header so that live and
// peak byte counts stay exact for unsized deletes too.
#include "bench_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};
// The size sits in a header of alignof(max_align_t) bytes, so the pointer handed back after it
// keeps malloc's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Take(std::size_t n) {
  void* raw = std::malloc(n + kHeader);
  if (!raw) return nullptr;
  *static_cast<std::size_t*>(raw) = n;
  const std::size_t live = g_live.fetch_add(n) + n;
  std::size_t peak = g_peak.load();
  // Raises the peak only while live exceeds it; a failed exchange reloads peak, so the loop also
  // ends once another thread has stored a higher value.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(raw) + kHeader;
}

void Give(void* p) {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  // The size comes from the header, so the sized deletes below ignore their size argument.
  g_live.fetch_sub(*static_cast<std::size_t*>(raw));
  std::free(raw);
}

}  // namespace

namespace bench {
std::size_t LiveBytes() { return g_live.load(); }
std::size_t PeakBytes() { return g_peak.load(); }
void ResetPeak() { g_peak.store(g_live.load()); }
}  // namespace bench

void* operator new(std::size_t n) {
  if (void* p = Take(n)) return p;
  throw std::bad_alloc();
}
// Array new takes the throwing path, so a failed malloc throws bad_alloc here too.
void* operator new[](std::size_t n) { return operator new(n); }
// The nothrow forms hand back Take's null when malloc fails.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Take(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Take(n); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
