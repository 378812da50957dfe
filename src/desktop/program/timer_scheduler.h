// Timer tasks that run on the main thread once their time has come; the main loop gives the
// time.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/scheduler.h"

namespace plectrum::desktop {

class TimerScheduler : public Scheduler {
 public:
  // clock: the loop's time now, from which a task started between the loop's turns counts
  // (a press served after a long wait starts a short one); without it, the time of the last
  // runDue.
  explicit TimerScheduler(std::function<double()> clock = nullptr) : clock_(std::move(clock)) {}

  void startTimer(float seconds, std::function<void()> task) override;
  // Runs every task due by now (seconds since the program started), in the order they are due;
  // true when any ran.
  bool runDue(double now);
  // When the next task falls due, if any is waiting.
  std::optional<double> nextDue() const;

 private:
  struct Pending {
    double due;
    std::function<void()> task;
  };
  static bool earlier(const Pending& a, const Pending& b);
  std::function<double()> clock_;
  double now_ = 0.0;
  std::vector<Pending> pending_;
};

}  // namespace plectrum::desktop
