// The program's window: SDL2 with an OpenGL 3.3 core context, windowed at a given size or
// full screen on the desktop.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace plectrum::desktop {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  const char* title = "plectrum";
};

class SdlWindow {
 public:
  // nullptr and one line in error when there is no display or no OpenGL 3.3 context.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }
  // The drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  void swap();

 private:
  SdlWindow(SDL_Window* window, void* context);

  SDL_Window* window_;
  void* context_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace plectrum::desktop
