// The screen and the program's life as the controller sees them. The window's size is the
// screen; the controller's request for full screen at that size is left to the command line,
// which already chose windowed or full screen, so a desktop window is never taken over.
#pragma once

#include "platform/application.h"

namespace plectrum::desktop {

class DesktopApplication : public Application {
 public:
  DesktopApplication(int width, int height) : width_(width), height_(height) {}

  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void setResolution(int, int, bool, int) override {}
  // A desktop window keeps running when it loses the focus either way.
  void setRunInBackground(bool) override {}
  void quit() override { quitRequested_ = true; }

  bool quitRequested() const { return quitRequested_; }
  void cancelQuit() { quitRequested_ = false; }
  void resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  int width_;
  int height_;
  bool quitRequested_ = false;
};

}  // namespace plectrum::desktop
