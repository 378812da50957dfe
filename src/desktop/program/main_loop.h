// One frame at a time: events, input, the controller's per-frame routine, its fixed steps at
// 50 Hz, the GUI passes, the scene, the swap; and a frame-rate cap where the display does not
// pace the swap.
#pragma once

#include <functional>

namespace plectrum::desktop {

// The fixed-step clock: how many fixed steps a frame of dt seconds owes.
class FixedStepClock {
 public:
  static constexpr double kStep = 1.0 / 50.0;
  static constexpr int kMaxStepsPerFrame = 10;  // after a stall, catch up no further

  int stepsFor(double dt);

 private:
  double owed_ = 0.0;
};

struct FrameHooks {
  std::function<bool()> pollEvents;  // false: quit
  std::function<void(double now)> beforeInput;
  std::function<void()> processInput;
  std::function<void()> fixedTick;
  std::function<void()> drawFrame;  // GUI passes, scene, swap
  std::function<bool()> quitRequested;
};

void runMainLoop(const FrameHooks& hooks);

}  // namespace plectrum::desktop
