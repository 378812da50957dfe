// What a rate converter draws the engine's frames from: the plugins' instrument, or the desktop
// program's mixer behind its JACK client.
//
// Threads: render() is called on the audio thread and never allocates, locks or waits.
#pragma once

namespace plectrum::engine {

class FrameSource {
 public:
  // Audio thread: the next `frames` frames at the engine's rate into two channels.
  virtual void render(float* left, float* right, int frames) = 0;

 protected:
  ~FrameSource() = default;
};

}  // namespace plectrum::engine
