// Timer tasks.
#include "desktop/program/timer_scheduler.h"

#include <algorithm>

namespace plectrum::desktop {

void TimerScheduler::startTimer(float seconds, std::function<void()> task) {
  pending_.push_back({now_ + static_cast<double>(std::max(seconds, 0.0f)), std::move(task)});
}

void TimerScheduler::runDue(double now) {
  now_ = now;
  while (true) {
    auto next = std::min_element(pending_.begin(), pending_.end(),
                                 [](const Pending& a, const Pending& b) { return a.due < b.due; });
    if (next == pending_.end() || next->due > now) return;
    std::function<void()> task = std::move(next->task);
    pending_.erase(next);
    task();  // may start new timers
  }
}

}  // namespace plectrum::desktop
