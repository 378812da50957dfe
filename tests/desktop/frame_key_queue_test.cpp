// Key events handed to Dear ImGui a frame at a time: a key pressed and released within one frame
// is seen down in that frame and up in the next, taps and Ctrl+A keep their order, and a held
// key's auto-repeat waits for nothing.
#include "desktop/program/frame_key_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plectrum::desktop {
namespace {

SDL_Event key(bool down, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event wheel() {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  return e;
}

// What each frame is given: "+A" a press of A, "-A" its release, "w" a wheel notch.
std::string text(const SDL_Event& e) {
  if (e.type == SDL_MOUSEWHEEL) return "w";
  std::string name = SDL_GetScancodeName(e.key.keysym.scancode);
  return (e.type == SDL_KEYDOWN ? "+" : "-") + name;
}

// Feeds `batches`, one per frame (each arrives before that frame reads the keys), then runs
// frames until nothing waits; returns what each frame was given.
std::vector<std::string> framesFor(const std::vector<std::vector<SDL_Event>>& batches) {
  FrameKeyQueue queue;
  std::vector<std::string> frames(1);
  auto take = [&](const SDL_Event& e) {
    frames.back() += (frames.back().empty() ? "" : " ") + text(e);
  };
  for (size_t i = 0; i < batches.size() || queue.waiting(); ++i) {
    if (i < batches.size()) {
      for (const SDL_Event& e : batches[i]) queue.add(e, take);
    }
    frames.emplace_back();
    queue.frameRead(take);
  }
  while (frames.back().empty()) frames.pop_back();
  return frames;
}

TEST(FrameKeyQueue, KeepsEachKeysPressesAndReleasesInFramesOfTheirOwn) {
  const SDL_Scancode a = SDL_SCANCODE_A, ctrl = SDL_SCANCODE_LCTRL, back = SDL_SCANCODE_BACKSPACE;
  struct Case {
    const char* what;
    std::vector<std::vector<SDL_Event>> batches;
    std::vector<std::string> frames;
  };
  const std::vector<Case> cases = {
      {"a press and its release in one frame",
       {{key(true, back), key(false, back)}},
       {"+Backspace", "-Backspace"}},
      {"two taps of one key in one frame",
       {{key(true, back), key(false, back), key(true, back), key(false, back)}},
       {"+Backspace", "-Backspace", "+Backspace", "-Backspace"}},
      {"Ctrl+A, then Backspace, all in one frame: Ctrl is still down while A is",
       {{key(true, ctrl), key(true, a), key(false, a), key(false, ctrl), key(true, back),
         key(false, back)}},
       {"+Left Ctrl +A", "-A -Left Ctrl +Backspace", "-Backspace"}},
      {"presses in frames of their own pass straight through",
       {{key(true, a)}, {key(false, a)}, {key(true, back)}},
       {"+A", "-A", "+Backspace"}},
      {"auto-repeat of a held key, and what follows a held-back release, keep their order",
       {{key(true, a), key(true, a, true), key(false, a), wheel()}},
       {"+A +A", "-A w"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> frames = framesFor(c.batches);
    EXPECT_EQ(frames, c.frames) << c.what;
  }
}

}  // namespace
}  // namespace plectrum::desktop
