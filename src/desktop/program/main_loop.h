// The main loop: between frames it waits on events (never a blind sleep) until the next thing
// falls due: a frame while something on screen changes, a fixed step while the controller has
// envelope or intro work, a timer task. A frame is the controller's per-frame routine, the GUI
// passes, the scene and the swap; frames come no faster than the display shows them.
#pragma once

#include <functional>
#include <optional>

namespace plectrum::desktop {

// The fixed steps at 50 Hz, counted from the moment they are first wanted; while none are
// wanted nothing is owed, so a note started after a pause gets its first step a whole step later.
class FixedStepClock {
 public:
  static constexpr double kStep = 1.0 / 50.0;
  static constexpr int kMaxStepsAtOnce = 10;  // after a stall, catch up no further

  // How many steps are due at `now` while steps are wanted.
  int stepsDue(double now);
  void stop() { next_.reset(); }
  std::optional<double> nextStep() const { return next_; }

 private:
  std::optional<double> next_;
};

struct LoopHooks {
  std::function<double()> now;  // seconds on a steady clock
  // Waits up to `seconds` for events (0: only those already there) and handles every one that
  // has arrived; how many it handled, or -1 once the program should quit.
  std::function<int(double seconds)> serveEvents;
  std::function<std::optional<double>()> nextTimerDue;
  std::function<bool(double now)> runTimers;  // true when a task ran
  std::function<bool()> fixedStepsWanted;
  std::function<void()> fixedTick;
  // True while something moves on screen or a rule that counts frames is running.
  std::function<bool()> animating;
  // Draws one frame. Between its parts, and while it waits for the display, it calls
  // `serve(seconds)` (0: only the events already there; kDrawingPoll: a short wait for one),
  // so a press is heard without waiting for the frame. True when the picture differs from the
  // last one, or when something changed while it was built that only the next frame shows (a
  // click the menus handled, the confirmation mark running out): the next frame is drawn too.
  std::function<bool(const std::function<void(double seconds)>& serve)> drawFrame;
  std::function<bool()> quitRequested;
  // Seconds from one frame to the next while frames follow each other: the display's refresh
  // period. A display server that does not pace the swaps (Xvfb) would otherwise let frames
  // come as fast as they can be drawn.
  std::function<double()> framePeriod;
};

// The frame period where the display does not say its refresh rate.
inline constexpr double kDefaultFramePeriod = 1.0 / 60.0;
// How long each wait on events lasts while a frame's drawing is under way.
inline constexpr double kDrawingPoll = 0.001;
// Frames drawn after anything happened: the menus take a button's effect from the next pass.
inline constexpr int kSettleFrames = 2;
// The longest wait with nothing due, so work that arrives without an event is not missed long.
inline constexpr double kLongestWait = 0.5;

void runMainLoop(const LoopHooks& hooks);

}  // namespace plectrum::desktop
