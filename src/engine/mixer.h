// The mixer: 438 sample voices summed into 48 kHz interleaved stereo float, block by block.
// The controller drives the voices on the main thread; mix() runs on the audio thread (or in a
// test, with no device open). mix() never blocks and never allocates.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio_format.h"
#include "engine/live_notes.h"
#include "engine/note_velocity.h"
#include "engine/palm_mute.h"
#include "engine/sample_bank.h"
#include "engine/sample_reader.h"
#include "engine/sample_voice.h"
#include "engine/struck_notes.h"
#include "engine/strum_scheduler.h"

namespace plectrum::engine {

// Sees every mixed buffer, on the audio thread; it must never block.
class MixTap {
 public:
  virtual ~MixTap() = default;
  // firstFrame: the mixer's count of the frames it mixed before this buffer.
  virtual void mixed(const float* frames, int count, int64_t firstFrame) = 0;
};

class Mixer {
 public:
  explicit Mixer(const SampleBank& bank);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Any thread: the voices and the live notes live as long as the mixer.
  SampleVoice& voice(int index) { return voices_[index]; }
  const SampleVoice& voice(int index) const { return voices_[index]; }
  // The notes MIDI input plays, mixed beside the controller's voices.
  LiveNotes& liveNotes() { return live_; }
  const LiveNotes& liveNotes() const { return live_; }
  // The right hand's strums, placed by the mixer at their exact frames (main thread: the
  // Strummer calls). Their notes have live voices of their own.
  StrumScheduler& strums() { return strums_; }
  // The strums' notes as they sound, for the main thread to pass on.
  StruckNotes& struckNotes() { return struck_; }

  // Audio thread: writes `frames` frames of interleaved stereo into out, in blocks of at most
  // kBlockFrames. Each block picks up the voices started since the last, and ramps every gain
  // change across the block. Never allocates, locks or waits (the tap must not either).
  // Live notes queued before the call start at its first frame, so a host that cuts its period
  // at each MIDI event's frame and mixes the pieces in turn starts every note at its frame. A
  // gain change takes kBlockFrames frames however the mixing is cut. A block ends early where a
  // strum's string is due, so each is struck on its own frame.
  void mix(float* out, int frames);
  // Main thread, before any mixing starts; the tap must outlive the mixing.
  void setTap(MixTap* tap) { tap_ = tap; }

 private:
  // The audio thread's own record of one voice's playback.
  // A note struck again while it rings: the old sound fades out under the new one.
  struct Tail {
    SampleReader reader;  // its sample is nullptr when there is none
    float gain = 0.0f;
    float step = 0.0f;  // gain lost per frame
  };
  struct Playback {
    SampleReader reader;     // its sample is nullptr while idle
    bool palmMuted = false;  // struck with the palm on the strings
    PalmMute palm;
    uint32_t generation = 0;  // the play() last taken up
    float gain = 0.0f;        // the gain reached at the end of the last block
    float rampTarget = 0.0f;  // the gain being ramped to, kBlockFrames frames from its change
    float rampStep = 0.0f;    // gain per frame on the way there
    bool active = false;
    Tail tail;
  };

  void takeStarts();
  void mixBlock(float* out, int frames, int64_t now);
  bool advance(int index, int frames, int64_t now);
  static float rampedGain(Playback& playback, float target, int frames);
  static void addVoice(float* bus, Playback& playback, int frames, float to, float rate);
  void fadeTail(float* bus, Tail& tail, int frames, bool ending);
  void clearBuses();
  void writeOutput(float* out, int frames, const float* centre) const;

  // The strums' strings as live notes the audio thread itself starts, each told on the frame
  // it sounds or stops, one note at a time per string: a string struck again while its note
  // rings lets that note go first.
  class StrumNotes : public StrikeTarget {
   public:
    StrumNotes(LiveNotes& notes, StruckNotes& told) : notes_(notes), told_(told) {}
    void setClock(const StrumScheduler* clock) { clock_ = clock; }
    void strike(int stringId, int noteId, int velocity) override {
      notes_.start(stringId, noteId, velocityGain(velocity), 0, velocity);
      letGo(stringId, toldOn_[stringId]);
      tell(stringId, noteId, velocity);
      toldOn_[stringId] = noteId;
    }
    void release(int stringId, int noteId) override {
      notes_.release(stringId, noteId);
      letGo(stringId, noteId);
    }
    void damp(int stringId, int noteId) override {
      notes_.damp(stringId, noteId);
      letGo(stringId, noteId);
    }

   private:
    void letGo(int stringId, int noteId) {
      if (noteId < 0 || toldOn_[stringId] != noteId) return;
      tell(stringId, noteId, 0);
      toldOn_[stringId] = -1;
    }
    void tell(int stringId, int noteId, int velocity) {
      told_.tell({.frame = clock_->now(),
                  .stringId = static_cast<int8_t>(stringId),
                  .noteId = static_cast<int8_t>(noteId),
                  .velocity = static_cast<uint8_t>(velocity)});
    }

    LiveNotes& notes_;
    StruckNotes& told_;
    const StrumScheduler* clock_ = nullptr;
    std::array<int, kStringCount + 1> toldOn_{-1, -1, -1, -1, -1, -1, -1};  // per string
  };

  const SampleBank& bank_;
  MixTap* tap_ = nullptr;
  StartSignals starts_;
  LiveNotes live_{bank_};
  LiveNotes strumLive_{bank_};
  StruckNotes struck_;
  StrumNotes strumNotes_{strumLive_, struck_};
  StrumScheduler strums_{strumNotes_};
  std::array<SampleVoice, kVoiceCount> voices_;
  std::array<Playback, kVoiceCount> playback_{};
  std::array<uint16_t, kVoiceCount> active_{};  // compact list of the playing voices
  int activeCount_ = 0;
  // One mono bus per string; each string sits at its own place in the stereo field.
  StringBuses buses_{};
  std::array<float, kStringCount> panLeft_{}, panRight_{};
};

}  // namespace plectrum::engine
