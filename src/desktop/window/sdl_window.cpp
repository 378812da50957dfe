// Opening SDL's video, the window and its OpenGL context.
#include "desktop/window/sdl_window.h"

#include <SDL.h>

#include <string>

namespace plectrum::desktop {

namespace {

// Under this name each SDL window keeps its SdlWindow.
constexpr const char* kWindowData = "plectrum.window";

void askForCoreContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// SDL falls back to drivers that show nothing (offscreen, dummy) when no display is there;
// those count only when asked for by name.
bool showsOnADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && name == asked;
}

// Why SDL cannot show a window here, or empty when it can.
std::string displayProblem() {
  // Probing for a display that is not named prints noise of its own; say it once instead.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    return "DISPLAY and WAYLAND_DISPLAY are not set";
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return SDL_GetError();
  if (!showsOnADisplay()) {
    SDL_Quit();
    return "no X11 or Wayland display found";
  }
  return {};
}

SDL_Window* createWindow(const WindowOptions& options) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
  int width = options.width, height = options.height;
  SDL_DisplayMode desktop;
  if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    // The screen's own size from the start, so the first frame is laid out for it.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    width = desktop.w;
    height = desktop.h;
  }
  return SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                          height, flags);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
  std::string problem = displayProblem();
  if (!problem.empty()) {
    error = "plectrum: no display available (" + problem + "); set DISPLAY or run under Xvfb";
    return nullptr;
  }
  askForCoreContext();
  SDL_Window* window = createWindow(options);
  if (!window) {
    error = std::string("plectrum: cannot open a window (") + SDL_GetError() + "); giving up";
    SDL_Quit();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("plectrum: no OpenGL 3.3 core context (") + SDL_GetError() + "); giving up";
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, context));
}

SdlWindow::SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {
  SDL_SetWindowData(window_, kWindowData, this);
  SDL_PumpEvents();
  SDL_PumpEvents();
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlWindow::updateSize() {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return false;
  width_ = width;
  height_ = height;
  return true;
}

void SdlWindow::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
              SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full) {
    SDL_SetWindowFullscreen(window_, 0);
    if (windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    return;
  }
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void toggleFullscreen(unsigned windowId) {
  SDL_Window* handle = SDL_GetWindowFromID(windowId);
  if (handle == nullptr) return;
  auto* window = static_cast<SdlWindow*>(SDL_GetWindowData(handle, kWindowData));
  if (window != nullptr) window->toggleFullscreen();
}

void SdlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

int SdlWindow::refreshRate() const {
  int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace plectrum::desktop
