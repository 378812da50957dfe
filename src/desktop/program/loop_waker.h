// Wakes the main loop from a thread that must never lock or wait, such as JACK's process
// thread: wake() only posts a semaphore, and a thread of the waker's own pushes the SDL event
// (which takes SDL's queue lock) on its behalf.
#pragma once

#include <semaphore.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace plectrum::desktop {

class LoopWaker {
 public:
  // Main thread: pushes events of this SDL type.
  explicit LoopWaker(uint32_t eventType);
  ~LoopWaker();
  LoopWaker(const LoopWaker&) = delete;
  LoopWaker& operator=(const LoopWaker&) = delete;

  // Any thread, the real-time ones too: never allocates, locks or waits.
  void wake() { sem_post(&posted_); }

 private:
  void run();

  uint32_t eventType_;
  sem_t posted_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace plectrum::desktop
