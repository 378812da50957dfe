// The waker's thread: one SDL event for each post, until the waker goes.
#include "desktop/program/loop_waker.h"

#include <SDL.h>

namespace plectrum::desktop {

LoopWaker::LoopWaker(uint32_t eventType) : eventType_(eventType) {
  sem_init(&posted_, 0, 0);
  thread_ = std::thread([this] { run(); });
}

LoopWaker::~LoopWaker() {
  stopping_.store(true, std::memory_order_release);
  sem_post(&posted_);
  thread_.join();
  sem_destroy(&posted_);
}

void LoopWaker::run() {
  while (true) {
    while (sem_wait(&posted_) != 0) {
    }  // a signal interrupted the wait
    if (stopping_.load(std::memory_order_acquire)) return;
    SDL_Event event{};
    event.type = eventType_;
    SDL_PushEvent(&event);
  }
}

}  // namespace plectrum::desktop
