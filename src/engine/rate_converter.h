// The engine mixes at 48 kHz; a host (a plugin's, or the JACK server) may run at another rate.
// This converter renders the engine's frames as the host's rate needs them and interpolates
// between them (four-point Hermite), a host block at most 256 frames at a time so its buffer stays
// small and fixed. At 48 kHz it passes the frames straight through.
//
// Converted, the output lags the engine by two engine frames: the interpolation looks two frames
// ahead, and with that lag the engine has not yet rendered the frame that matches the next host
// frame. So an event handled after catchUp() starts at the engine frame matching its host frame
// (the host frame scaled by the rates' ratio, rounded up), wherever it falls in a block.
//
// Threads: the constructor where the host sets its rate; render() and catchUp() on the audio
// thread, where they never allocate, lock or wait.
#pragma once

#include <array>

#include "engine/audio_format.h"
#include "engine/frame_source.h"

namespace plectrum::engine {

class RateConverter {
 public:
  // The rates accepted: the interpolation reaches from a quarter of the engine's rate to four
  // times it.
  static constexpr double kLowestRate = kSampleRate / 4.0;
  static constexpr double kHighestRate = kSampleRate * 4.0;
  static bool accepts(double hostRate) {
    return hostRate >= kLowestRate && hostRate <= kHighestRate;
  }

  explicit RateConverter(double hostRate);

  // Audio thread: the next `frames` frames at the host's rate, from the source.
  void render(FrameSource& source, float* left, float* right, int frames);
  // Audio thread: renders the source up to the engine frame that matches the next host frame, so
  // that what the source is told now (a MIDI event) starts there. Nothing to do at 48 kHz.
  void catchUp(FrameSource& source);

 private:
  static constexpr int kChunk = 256;  // host frames per step
  static constexpr int kLag = 2;      // engine frames the output lags behind the engine
  // Engine frames a step may need: a chunk at the steepest ratio, the lag and the interpolation's
  // four.
  static constexpr int kCapacity = kChunk * 4 + 8;

  void renderChunk(FrameSource& source, float* left, float* right, int frames);
  void fill(FrameSource& source, int upTo);

  double step_;  // engine frames per host frame
  bool passThrough_;
  double position_ = 1.0;  // where the next host frame falls among the buffered engine frames
  // Engine frames in the buffer; the first is the one before position_. It starts with the lag's
  // silence.
  int buffered_ = 1 + kLag;
  std::array<float, kCapacity> left_{}, right_{};
};

}  // namespace plectrum::engine
