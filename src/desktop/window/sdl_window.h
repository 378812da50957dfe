// The program's window: SDL2 with an OpenGL 3.3 core context, windowed at a given size or
// full screen on the desktop. The user may resize it and switch it to full screen and back.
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

// toggleFullscreen() of the program's window with this SDL id (an event's windowID).
void toggleFullscreen(unsigned windowId);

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
  // Reads the drawable size again; true when it changed since the last reading.
  bool updateSize();
  // Full screen on the desktop, or back to the window's last size. SDL alone would restore the
  // size it last set itself, not one the user or the window manager gave the window since.
  void toggleFullscreen();
  void swap();
  // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
  int refreshRate() const;

 private:
  SdlWindow(SDL_Window* window, void* context);

  SDL_Window* window_;
  void* context_;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace plectrum::desktop
