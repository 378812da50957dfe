// Mouse, keys and touches from SDL events, as the controller reads them. A press, a release or a
// finger's move is seen by the next read only: the program lets the controller read after each
// event that can start or stop a note, so that several of them between two frames are each seen
// on their own, in order, and once more in every frame. In touch mode the program counts as a
// phone: real touch screens give touches, and the mouse acts as one finger (press began, motion
// moved, no motion stationary, release ended).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input.h"

union SDL_Event;

namespace plectrum::desktop {

class SdlInput : public Input {
 public:
  SdlInput(bool touchMode, int screenWidth, int screenHeight);

  // Takes in one event; true when it can start or stop a note (a press or release of the mouse
  // or of a playing key, a finger, a drag), which the controller should then read at once.
  bool handle(const SDL_Event& event);
  // Call after each read by the controller: drops the presses, releases and ended touches it saw.
  void markRead();

  int touchCount() const override { return static_cast<int>(touches_.size()); }
  Touch touch(int index) const override { return touches_.at(index).touch; }
  Vec2 mousePosition() const override { return mouse_; }
  bool mouseButtonDown() const override { return mouseDown_; }
  bool mouseButtonUp() const override { return mouseUp_; }
  bool keyDown(Key key) const override { return keysDown_[static_cast<int>(key)]; }
  bool keyUp(Key key) const override { return keysUp_[static_cast<int>(key)]; }
  bool isPhone() const override { return touchMode_; }
  double seconds() const override { return seconds_; }
  // The window took a new size.
  void resize(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
  }

 private:
  static constexpr std::int64_t kMouseFinger = -1;

  struct TrackedTouch {
    Touch touch;              // its fingerId: SDL's, or kMouseFinger
    bool endPending = false;  // released in the frame it began: it ends in the next frame
  };

  Vec2 toScreen(float x, float y) const;  // window pixels from the top to ours from the bottom
  void fingerDown(std::int64_t id, Vec2 at);
  void fingerMoved(std::int64_t id, Vec2 at);
  void fingerUp(std::int64_t id, Vec2 at);
  bool key(int scancode, bool down);  // false for a key the controller does not read

  bool touchMode_;
  int width_;
  int height_;
  Vec2 mouse_;
  double seconds_ = 0.0;  // the latest event's time stamp
  bool mouseDown_ = false;
  bool mouseUp_ = false;
  bool mousePressed_ = false;
  std::array<bool, static_cast<int>(Key::Count)> keysDown_{};
  std::array<bool, static_cast<int>(Key::Count)> keysUp_{};
  std::vector<TrackedTouch> touches_;
};

}  // namespace plectrum::desktop
