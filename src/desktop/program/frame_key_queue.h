// Key events for Dear ImGui 1.86, which keeps the keyboard as per-frame state (io.KeysDown): a
// key pressed and released before a frame begins is never seen down, so a quick Backspace or
// Ctrl+A in a text field is lost. The queue lets each key change state at most once a frame.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <set>

namespace plectrum::desktop {

class FrameKeyQueue {
 public:
  using Take = std::function<void(const SDL_Event&)>;

  // Hands the event to `take` now, or keeps it for a later frame: a key event for a key that
  // already went down or up this frame waits, and so does every event after it, so the order
  // of keys and modifiers is kept.
  void add(const SDL_Event& event, const Take& take);
  // The frame has read the keys (Dear ImGui's NewFrame); what is handed over from now on is for
  // the next one, starting with the waiting events, under the same rule.
  void frameRead(const Take& take);
  // Events wait for a frame that has not begun yet.
  bool waiting() const { return !waiting_.empty(); }

 private:
  std::set<SDL_Scancode> changedThisFrame_;
  std::deque<SDL_Event> waiting_;
};

}  // namespace plectrum::desktop
