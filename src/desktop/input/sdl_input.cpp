// SDL events into the input state the controller reads.
#include "desktop/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace plectrum::desktop {

namespace {

// Shift is left out because it is itself a key the controller reads.
constexpr Uint16 kShortcutModifiers = KMOD_CTRL | KMOD_ALT | KMOD_GUI;

// Keys by their place on the keyboard, whatever the layout prints on them.
std::optional<Key> keyOf(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_1:
      return Key::Alpha1;
    case SDL_SCANCODE_2:
      return Key::Alpha2;
    case SDL_SCANCODE_3:
      return Key::Alpha3;
    case SDL_SCANCODE_4:
      return Key::Alpha4;
    case SDL_SCANCODE_5:
      return Key::Alpha5;
    case SDL_SCANCODE_6:
      return Key::Alpha6;
    case SDL_SCANCODE_7:
      return Key::Alpha7;
    case SDL_SCANCODE_8:
      return Key::Alpha8;
    case SDL_SCANCODE_9:
      return Key::Alpha9;
    case SDL_SCANCODE_0:
      return Key::Alpha0;
    case SDL_SCANCODE_Q:
      return Key::Q;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_E:
      return Key::E;
    case SDL_SCANCODE_R:
      return Key::R;
    case SDL_SCANCODE_T:
      return Key::T;
    case SDL_SCANCODE_Y:
      return Key::Y;
    case SDL_SCANCODE_U:
      return Key::U;
    case SDL_SCANCODE_I:
      return Key::I;
    case SDL_SCANCODE_O:
      return Key::O;
    case SDL_SCANCODE_P:
      return Key::P;
    case SDL_SCANCODE_MINUS:
      return Key::Minus;
    case SDL_SCANCODE_LEFTBRACKET:
      return Key::LeftBracket;
    case SDL_SCANCODE_EQUALS:
      return Key::Equals;
    case SDL_SCANCODE_RIGHTBRACKET:
      return Key::RightBracket;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    // Both Shift keys share one entry, so releasing either reports Key::Shift as up even if the
    // other is still held.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return Key::Shift;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlInput::SdlInput(bool touchMode, int screenWidth, int screenHeight)
    : touchMode_(touchMode), width_(screenWidth), height_(screenHeight) {}

// Clears what lasts for one read only. The mouse position and mousePressed_ stay, since they
// describe what still holds. Ended touches are erased before the loop below turns pending ends
// into Ended; the other way round, those ends would be dropped unseen.
void SdlInput::markRead() {
  mouseDown_ = mouseUp_ = false;
  keysDown_.fill(false);
  keysUp_.fill(false);
  std::erase_if(touches_, [](const TrackedTouch& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (TrackedTouch& t : touches_) {
    // A tap that began and ended between two reads is seen as Began by the first read and, after
    // this line, as Ended by the second; the markRead after that erases it.
    t.touch.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
    t.endPending = false;
  }
}

// Flips y and aims at the pixel's centre: in a window 600 high, row 0 becomes 599.5 and row 599
// becomes 0.5.
Vec2 SdlInput::toScreen(float x, float y) const {
  return {x + 0.5f, static_cast<float>(height_) - y - 0.5f};
}

bool SdlInput::handle(const SDL_Event& event) {
  // SDL stamps events in milliseconds. The time is taken from every event, also those ignored
  // below.
  seconds_ = static_cast<double>(event.common.timestamp) / 1000.0;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches. Taking them in touch mode would add a second
      // finger, kMouseFinger, for the same touch.
      if (touchMode_ && event.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger counts
      mouse_ = toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      if (touchMode_ && mousePressed_) fingerMoved(kMouseFinger, mouse_);
      // Motion without the button held still updates the position, but can wait for the next
      // frame's read.
      return mousePressed_;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (touchMode_ && event.button.which == SDL_TOUCH_MOUSEID) return false;
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      (down ? mouseDown_ : mouseUp_) = true;
      mousePressed_ = down;
      if (touchMode_) down ? fingerDown(kMouseFinger, mouse_) : fingerUp(kMouseFinger, mouse_);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!touchMode_) return false;
      // SDL gives finger positions as fractions of the window from the top left, so they are
      // scaled and y is flipped: 0.25 in a window 600 high becomes 450. This relies on resize
      // keeping the size current.
      Vec2 at{event.tfinger.x * static_cast<float>(width_),
              (1.0f - event.tfinger.y) * static_cast<float>(height_)};
      // Clearing the top bit keeps the id from being negative, so no real finger can share
      // kMouseFinger's -1.
      auto id = static_cast<std::int64_t>(event.tfinger.fingerId & 0x7fffffffffffffff);
      if (event.type == SDL_FINGERDOWN) fingerDown(id, at);
      if (event.type == SDL_FINGERMOTION) fingerMoved(id, at);
      if (event.type == SDL_FINGERUP) fingerUp(id, at);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat of a held key would otherwise read as new presses.
      if (event.key.repeat != 0) return false;
      // A key held with Ctrl, Alt or Super is a shortcut, never a note; its release still is
      // read, so a note whose key was down before the modifier ends.
      if (event.type == SDL_KEYDOWN && (event.key.keysym.mod & kShortcutModifiers) != 0) {
        return false;
      }
      // On the phone only Escape is read, and it plays nothing: it waits for the frame.
      return key(event.key.keysym.scancode, event.type == SDL_KEYDOWN) && !touchMode_;
    default:
      return false;
  }
}

void SdlInput::fingerDown(std::int64_t id, Vec2 at) {
  // Drops an entry still held under this id, so that an id is in the list at most once.
  std::erase_if(touches_, [id](const TrackedTouch& t) { return t.touch.fingerId == id; });
  touches_.push_back({{TouchPhase::Began, at, id}});
}

void SdlInput::fingerMoved(std::int64_t id, Vec2 at) {
  for (TrackedTouch& t : touches_) {
    // A finger that has already ended keeps the place where it was lifted.
    if (t.touch.fingerId != id || t.touch.phase == TouchPhase::Ended) continue;
    t.touch.position = at;
    // Began has to last until a read has seen it, so an unread touch only takes the new position
    // and starts there.
    if (t.touch.phase != TouchPhase::Began) t.touch.phase = TouchPhase::Moved;
  }
}

// A touch whose start is still unread cannot become Ended at once, or the controller would never
// see it begin. It is marked instead, and markRead ends it after the next read. An id not in the
// list changes nothing.
void SdlInput::fingerUp(std::int64_t id, Vec2 at) {
  for (TrackedTouch& t : touches_) {
    if (t.touch.fingerId != id) continue;
    t.touch.position = at;
    if (t.touch.phase == TouchPhase::Began) {
      t.endPending = true;
    } else {
      t.touch.phase = TouchPhase::Ended;
    }
  }
}

bool SdlInput::key(int scancode, bool down) {
  std::optional<Key> k = keyOf(scancode);
  // Keys without a mapping leave both arrays alone, and handle then returns false. For the others
  // the flag stays set until markRead, so a press and a release before one read are both reported.
  if (!k) return false;
  (down ? keysDown_ : keysUp_)[static_cast<int>(*k)] = true;
  return true;
}

}  // namespace plectrum::desktop
