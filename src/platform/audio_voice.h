// One note's audio source: a sample that can be played from its start, stopped, and whose
// volume (0.0 to 1.0) the envelope drives.
#pragma once

namespace plectrum {

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  virtual float volume() const = 0;
  virtual void setVolume(float volume) = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
};

}  // namespace plectrum
