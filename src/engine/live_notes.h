// Notes played from outside the controller, by MIDI input: one producer thread starts and
// releases them, the mixer sounds them from its next block. They reach the audio thread through
// a bounded lock-free queue and have voices of their own, one per string and note id, apart
// from the controller's. Their envelope runs in the mixer, block by block, with the attack and
// release values the controller uses (volume per 20 ms step).
//
//   producer (MIDI thread, or the strums' own notes on the audio thread):
//                  start(string, note, gain, arrival), release(string, note), damp(string, note),
//                  releaseAll()
//   main thread:   setEnvelope(...) whenever it may have changed
//   audio thread:  mixInto(buses, frames, now)
//   any thread:    setStringBend(string, semitones)
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/audio_format.h"
#include "engine/note_velocity.h"
#include "engine/sample_bank.h"
#include "engine/sample_reader.h"
#include "engine/spsc_ring.h"

namespace plectrum::engine {

inline constexpr float kLiveVibratoHz = 5.5f;  // a guitarist's vibrato, a few swings a second

using StringBuses = std::array<std::array<float, kBlockFrames>, kStringCount>;

// When a live note arrived and when the mixer first sounded it, in steady-clock nanoseconds.
struct LiveNoteTiming {
  int64_t arrivalNs = 0;
  int64_t mixedNs = 0;
};

class LiveNotes {
 public:
  explicit LiveNotes(const SampleBank& bank);
  LiveNotes(const LiveNotes&) = delete;
  LiveNotes& operator=(const LiveNotes&) = delete;

  // Producer thread (one at a time; it may be the audio thread itself, before mixInto()); never
  // allocates, locks or waits. Each returns false when the queue is full and the command was
  // dropped.
  // gain scales the envelope (the velocity's loudness); arrivalNs stamps the note for timing;
  // velocity chooses the sample's layer.
  bool start(int stringId, int noteId, float gain, int64_t arrivalNs,
             int velocity = kDefaultVelocity);
  bool release(int stringId, int noteId);
  // A release stopped short, as a palm on the string: silent within 40 ms.
  bool damp(int stringId, int noteId);
  bool releaseAll();

  // Any thread, lock-free: every note of a string, sounding or to come, moves `semitones` from
  // its own pitch (a MIDI pitch bend: a channel's bend holds for its later notes too).
  void setStringBend(int stringId, float semitones);
  // Any thread, lock-free: the string's vibrato, a swing of ±semitones at kLiveVibratoHz on top
  // of its bend (a MIDI mod wheel); 0 holds the pitch still.
  void setStringVibrato(int stringId, float semitones);

  // Any thread, lock-free: the envelope from now on (volumes 0..1, steps per 20 ms).
  void setEnvelope(float startVolume, float attackStep, float releaseStep);

  // Audio thread: takes the queued commands and adds one block of every live note into the
  // buses. now is the block's steady-clock time in nanoseconds. Never allocates, locks or waits.
  void mixInto(StringBuses& buses, int frames, int64_t now);

  // Any thread, lock-free: how many commands a full queue has refused.
  uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }
  // Main thread: timings of the first notes sounded (up to a fixed number); safe while the mixer
  // runs. Allocates the list it returns.
  std::vector<LiveNoteTiming> timings() const;

 private:
  enum class Kind : uint8_t { kStart, kRelease, kDamp, kReleaseAll };
  struct Command {
    Kind kind = Kind::kStart;
    uint16_t voice = 0;
    uint8_t velocity = 0;
    float gain = 0.0f;
    int64_t arrivalNs = 0;
  };
  enum class Stage : uint8_t { kIdle, kAttack, kHeld, kRelease };
  struct Playback {
    SampleReader reader;  // its sample is nullptr while idle
    // A note restarted while it sounds: its old sound fades out under the new one.
    SampleReader tail;
    float tailOutput = 0.0f;
    float tailStep = 0.0f;  // its output lost per frame: gone in a block's length
    float envelope = 0.0f;  // 0..1, as the controller's volume
    float gain = 0.0f;      // the velocity's loudness
    float output = 0.0f;    // envelope x gain reached at the end of the last block
    Stage stage = Stage::kIdle;
    bool damped = false;    // its release is a damp's
    int64_t arrivalNs = 0;  // 0 once its first block is mixed
  };
  static constexpr size_t kQueueCapacity = 4096;
  static constexpr size_t kTimingCapacity = 8192;

  bool push(const Command& command);
  void apply(const Command& command);
  void begin(int voice, const Command& command);
  void activate(int voice);
  bool advance(int voice, float* bus, int frames, int64_t now);
  float nextEnvelope(Playback& playback, int frames) const;
  void recordTiming(int64_t arrivalNs, int64_t now);

  const SampleBank& bank_;
  SpscRing<Command, kQueueCapacity> queue_;
  std::atomic<uint64_t> dropped_{0};
  std::atomic<float> startVolume_{0.9f}, attackStep_{0.1f}, releaseStep_{0.05f};
  std::array<std::atomic<float>, kStringCount + 1> stringRates_{};  // index 0 is not a string
  std::array<std::atomic<float>, kStringCount + 1> stringVibrato_{};
  // The audio thread's: each string's vibrato phase (radians), and the rate its block reads at.
  std::array<float, kStringCount + 1> vibratoPhase_{};
  std::array<float, kStringCount + 1> blockRates_{};
  std::array<Playback, kVoiceCount> playback_{};
  std::array<uint16_t, kVoiceCount> active_{};
  std::array<bool, kVoiceCount> listed_{};
  int activeCount_ = 0;
  std::array<LiveNoteTiming, kTimingCapacity> timings_{};
  std::atomic<size_t> timingCount_{0};
};

}  // namespace plectrum::engine
