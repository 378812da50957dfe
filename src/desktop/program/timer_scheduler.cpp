// Timer tasks.
#include "desktop/program/timer_scheduler.h"

#include <algorithm>

namespace plectrum::desktop {

// A negative delay counts as zero, so the task falls due at once instead of ahead of tasks already
// waiting.
void TimerScheduler::startTimer(float seconds, std::function<void()> task) {
  double now = clock_ ? clock_() : now_;
  pending_.push_back({now + static_cast<double>(std::max(seconds, 0.0f)), std::move(task)});
}

bool TimerScheduler::earlier(const Pending& a, const Pending& b) {
  return a.due < b.due;
}

bool TimerScheduler::runDue(double now) {
  now_ = now;
  bool ran = false;
  while (true) {
    // Among equal due times the first in the vector wins, so those tasks run in the order they
    // were started.
    auto next = std::min_element(pending_.begin(), pending_.end(), earlier);
    if (next == pending_.end() || next->due > now) return ran;
    // Taken out before it runs: a timer started inside the task may reallocate pending_ and
    // invalidate the iterator.
    std::function<void()> task = std::move(next->task);
    pending_.erase(next);
    task();  // may start new timers
    ran = true;
  }
}

std::optional<double> TimerScheduler::nextDue() const {
  auto next = std::min_element(pending_.begin(), pending_.end(), earlier);
  if (next == pending_.end()) return std::nullopt;
  return next->due;
}

}  // namespace plectrum::desktop
