// Touches, mouse and keys as seen in the current frame.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace plectrum {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // pixels from the bottom left corner
  // The finger's own: the same from the touch that begins to the one that ends, and never two
  // fingers' at once, however the list's order changes as other fingers come and go.
  std::int64_t fingerId = 0;
};

// The keys the controller reads: the 24 playing keys, the unused digits, Escape and Shift.
enum class Key {
  Tab,
  Alpha1,
  Q,
  Alpha2,
  W,
  E,
  Alpha4,
  R,
  Alpha5,
  T,
  Alpha6,
  Y,
  U,
  Alpha8,
  I,
  Alpha9,
  O,
  P,
  Minus,
  LeftBracket,
  Equals,
  RightBracket,
  Backspace,
  Return,
  Alpha3,
  Alpha7,
  Alpha0,
  Escape,
  Shift,  // either Shift key: the palm on the strings
  Count
};

class Input {
 public:
  virtual ~Input() = default;
  virtual int touchCount() const = 0;
  virtual Touch touch(int index) const = 0;
  virtual Vec2 mousePosition() const = 0;    // pixels from the bottom left corner
  virtual bool mouseButtonDown() const = 0;  // primary button went down in this frame
  virtual bool mouseButtonUp() const = 0;    // primary button went up in this frame
  virtual bool keyDown(Key key) const = 0;
  virtual bool keyUp(Key key) const = 0;
  // True on the phone platform, where touches play and Escape quits.
  virtual bool isPhone() const = 0;
  // When the input now being read happened, in seconds on a steady clock: how fast a finger or
  // the pointer moves.
  virtual double seconds() const = 0;
};

}  // namespace plectrum
