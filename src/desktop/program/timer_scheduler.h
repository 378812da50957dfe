// Timer tasks that run on the main thread once their time has come; the main loop gives the
// time.
#pragma once

#include <functional>
#include <vector>

#include "platform/scheduler.h"

namespace plectrum::desktop {

class TimerScheduler : public Scheduler {
 public:
  void startTimer(float seconds, std::function<void()> task) override;
  // Runs every task due by now (seconds since the program started), in the order they are due.
  void runDue(double now);

 private:
  struct Pending {
    double due;
    std::function<void()> task;
  };
  double now_ = 0.0;
  std::vector<Pending> pending_;
};

}  // namespace plectrum::desktop
