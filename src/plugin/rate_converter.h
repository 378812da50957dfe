// The engine mixes at 48 kHz; a host may run at another rate. This converter renders the
// engine's frames as the host's rate needs them and interpolates between them (four-point
// Hermite), a host block at most 256 frames at a time so its buffer stays small and fixed. At
// 48 kHz it passes the frames straight through.
//
// Threads: the constructor where the plugin is made; render() on the audio thread, where it never
// allocates, locks or waits.
#pragma once

#include <array>

#include "engine/audio_format.h"
#include "plugin/guitar_instrument.h"

namespace plectrum::plugin {

class RateConverter {
 public:
  // The rates a plugin accepts: the engine's interpolation reaches from a quarter of its rate to
  // four times it.
  static constexpr double kLowestRate = engine::kSampleRate / 4.0;
  static constexpr double kHighestRate = engine::kSampleRate * 4.0;
  static bool accepts(double hostRate) {
    return hostRate >= kLowestRate && hostRate <= kHighestRate;
  }

  explicit RateConverter(double hostRate);

  // Audio thread: the next `frames` frames at the host's rate, from the instrument.
  void render(GuitarInstrument& instrument, float* left, float* right, int frames);

 private:
  static constexpr int kChunk = 256;  // host frames per step
  // Engine frames a step may need: a chunk at the steepest ratio, and the interpolation's four.
  static constexpr int kCapacity = kChunk * 4 + 8;

  void renderChunk(GuitarInstrument& instrument, float* left, float* right, int frames);

  double step_;  // engine frames per host frame
  bool passThrough_;
  double position_ = 1.0;  // where the next host frame falls among the buffered engine frames
  int buffered_ = 1;       // engine frames in the buffer; the first is the one before position_
  std::array<float, kCapacity> left_{}, right_{};
};

}  // namespace plectrum::plugin
