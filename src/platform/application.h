// The screen and the application's life.
#pragma once

namespace plectrum {

class Application {
 public:
  virtual ~Application() = default;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual void setResolution(int width, int height, bool fullScreen, int refreshRate) = 0;
  virtual void setRunInBackground(bool run) = 0;
  virtual void quit() = 0;
};

}  // namespace plectrum
