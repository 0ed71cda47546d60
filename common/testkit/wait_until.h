// Waiting in tests for a state that another process, a server or an event loop brings about.
// A test waits for the exact state it then checks, with a deadline, never for a fixed time:
// a busy machine only makes the wait longer.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testkit {

// Generous: a loaded machine may take seconds for what an idle one does at once.
inline constexpr std::chrono::milliseconds kDeadline{20000};

// Calls poll (which may drive an event loop) and then done() until done() holds or the deadline
// passes; done() is asked once more at the end. True when it held.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = kDeadline,
                      const std::function<void()>& poll = {}) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (poll) poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (poll) poll();
  return done();
}

}  // namespace testkit
