// The sound of the instrument beyond its note voices: which guitar the samples are rendered
// from, and the recording of what is played. Every call returns at once.
#pragma once

#include <string>

namespace plectrum {

enum class GuitarChoice { kSteel, kNylon, kJazz, kClean, kOverdriven };
inline constexpr int kGuitarChoiceCount = 5;

class SoundOptions {
 public:
  virtual ~SoundOptions() = default;
  // Renders the chosen guitar's samples in the background; the guitar heard until then keeps
  // sounding.
  virtual void chooseGuitar(GuitarChoice choice) = 0;

  // Starts a take into a new pair of files; false when it cannot (recordingProblem() says why).
  virtual bool startRecording() = 0;
  virtual void stopRecording() = 0;
  virtual bool recording() const = 0;
  // The last problem with a take in one line, or empty.
  virtual std::string recordingProblem() const = 0;
  // Where the sound goes when it is not the sound card, for the options to show: "JACK
  // (plectrum)", or "Off (no JACK server)" while it cannot go there; empty for the sound card.
  virtual std::string soundOutput() const { return ""; }
};

}  // namespace plectrum
