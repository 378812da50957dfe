// Dear ImGui on the program's window: its SDL2 and OpenGL3 backends, one frame at a time.
#pragma once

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
  void render();  // draws what the frame's passes built

 private:
  bool started_ = false;
  bool fontsReleased_ = false;
};

}  // namespace plectrum::desktop
