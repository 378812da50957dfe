// Dear ImGui on the program's window: its SDL2 and OpenGL3 backends, one frame at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "desktop/program/frame_key_queue.h"

namespace plectrum::desktop {

class SdlWindow;

class ImGuiBackend {
 public:
  // Creates the Dear ImGui context; the backends start with start(), after the fonts are in
  // the atlas.
  ImGuiBackend();
  ~ImGuiBackend();
  ImGuiBackend(const ImGuiBackend&) = delete;
  ImGuiBackend& operator=(const ImGuiBackend&) = delete;

  bool start(const SdlWindow& window);
  // Events that arrive while a frame is being built (the program serves input between its
  // parts) are held back until the frame is rendered: Dear ImGui checks at the frame's end that
  // the keyboard's state is the one the frame began with. A key that went down or up in this
  // frame changes again only in the next (see FrameKeyQueue).
  void handle(const SDL_Event& event);
  void newFrame();
  // The fonts in the atlas were built anew: uploads them.
  void fontsChanged();
  // Ends the frame that the passes built; true when it differs from the last frame's GUI, or
  // when key events wait for the next frame.
  bool endFrame();
  // Draws the ended frame over what the window's framebuffer holds.
  void draw();
  // The key, button and wheel events Dear ImGui had been given when this frame began: the state
  // report's count, by which a test knows the menus have seen its input.
  int inputSeenByFrame() const { return inputAtFrameStart_; }
  // Where the window's events last put the pointer when this frame began (-1, -1: nowhere yet).
  int pointerXSeenByFrame() const { return pointerAtFrameStartX_; }
  int pointerYSeenByFrame() const { return pointerAtFrameStartY_; }

 private:
  void take(const SDL_Event& event);

  bool started_ = false;
  bool frameOpen_ = false;
  std::vector<SDL_Event> heldBack_;
  FrameKeyQueue keys_;
  int inputTaken_ = 0;
  int inputAtFrameStart_ = 0;
  int pointerAtFrameStartX_ = -1;
  int pointerAtFrameStartY_ = -1;
  // Where SDL last reported the pointer in the window, from its motion and button events.
  bool pointerKnown_ = false;
  float pointerX_ = 0.0f;
  float pointerY_ = 0.0f;
  bool fontsReleased_ = false;
  uint64_t lastHash_ = 0;
};

}  // namespace plectrum::desktop
