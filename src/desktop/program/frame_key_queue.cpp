// Which key events reach Dear ImGui in this frame and which wait for the next.
#include "desktop/program/frame_key_queue.h"

namespace plectrum::desktop {

namespace {

bool isKey(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
}

}  // namespace

void FrameKeyQueue::add(const SDL_Event& event, const Take& take) {
  // A key's auto-repeat changes nothing ImGui keeps; it repeats a held key on its own clock.
  bool repeat = event.type == SDL_KEYDOWN && event.key.repeat != 0;
  if (!waiting_.empty() ||
      (isKey(event) && !repeat && changedThisFrame_.contains(event.key.keysym.scancode))) {
    waiting_.push_back(event);
    return;
  }
  if (isKey(event) && !repeat) changedThisFrame_.insert(event.key.keysym.scancode);
  take(event);
}

void FrameKeyQueue::frameRead(const Take& take) {
  changedThisFrame_.clear();
  std::deque<SDL_Event> held;
  held.swap(waiting_);
  for (const SDL_Event& event : held) add(event, take);
}

}  // namespace plectrum::desktop
