// The main loop and its clocks.
#include "desktop/program/main_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace plectrum::desktop {

int FixedStepClock::stepsFor(double dt) {
  owed_ += std::max(dt, 0.0);
  int steps = 0;
  while (owed_ >= kStep && steps < kMaxStepsPerFrame) {
    owed_ -= kStep;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) owed_ = std::min(owed_, kStep);
  return steps;
}

void runMainLoop(const FrameHooks& hooks) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);  // about 60 frames a second
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  FixedStepClock fixed;
  while (true) {
    Clock::time_point frameStart = Clock::now();
    if (!hooks.pollEvents()) return;
    hooks.beforeInput(std::chrono::duration<double>(frameStart - start).count());
    hooks.processInput();
    int steps = fixed.stepsFor(std::chrono::duration<double>(frameStart - last).count());
    last = frameStart;
    for (int i = 0; i < steps; ++i) hooks.fixedTick();
    hooks.drawFrame();
    if (hooks.quitRequested()) return;
    std::this_thread::sleep_until(frameStart + kFrame);
  }
}

}  // namespace plectrum::desktop
