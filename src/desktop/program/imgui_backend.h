// Dear ImGui on the program's window: its SDL2 and OpenGL3 backends, one frame at a time.
#pragma once

#include <cstdint>

union SDL_Event;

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
  void handle(const SDL_Event& event);
  void newFrame();
  // Draws what the frame's passes built; true when that differs from the last frame's GUI.
  bool render();

 private:
  bool started_ = false;
  bool fontsReleased_ = false;
  uint64_t lastHash_ = 0;
};

}  // namespace plectrum::desktop
