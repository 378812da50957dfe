// Timer tasks that run on the main thread after a number of seconds.
#pragma once

#include <functional>

namespace plectrum {

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual void startTimer(float seconds, std::function<void()> task) = 0;
};

}  // namespace plectrum
