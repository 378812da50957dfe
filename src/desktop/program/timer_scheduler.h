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
  double now_ = 0.0;
  std::vector<Pending> pending_;
};

}  // namespace plectrum::desktop
