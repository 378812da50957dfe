// The live notes' queue, their voices and the envelope the mixer runs for them.
#include "engine/live_notes.h"

#include <algorithm>
#include <cmath>

#include "engine/pitch_rate.h"

namespace plectrum::engine {
namespace {

// The controller's envelope steps once per fixed step of 20 ms.
constexpr float kFramesPerEnvelopeStep = kSampleRate / 50.0f;
// A damped string loses half its level per 20 ms step: silent after two.
constexpr float kDampStep = 0.5f;

// Guards the voice numbering: string 1 with note 73 would give index 73, which belongs to string
// 2's note 0.
bool validNote(int stringId, int noteId) {
  return stringId >= 1 && stringId <= kStringCount && noteId >= 0 && noteId < kNoteCount;
}

}  // namespace

// Rate 1 reads a sample at its own pitch, so strings sound unbent until setStringBend() is called.
LiveNotes::LiveNotes(const SampleBank& bank) : bank_(bank) {
  for (auto& rate : stringRates_) rate.store(1.0f, std::memory_order_relaxed);
}

void LiveNotes::setStringBend(int stringId, float semitones) {
  if (stringId < 1 || stringId > kStringCount) return;
  stringRates_[stringId].store(rateOfSemitones(semitones), std::memory_order_relaxed);
}

// Kept as a depth in semitones, since mixInto() works out the swing anew for each block. Negative
// depths become 0, which switches the vibrato off.
void LiveNotes::setStringVibrato(int stringId, float semitones) {
  if (stringId < 1 || stringId > kStringCount) return;
  stringVibrato_[stringId].store(std::clamp(semitones, 0.0f, kMaxPitchOffsetSemitones),
                                 std::memory_order_relaxed);
}

// A command the queue refuses is not retried: it is counted in dropped_ and the caller gets false.
bool LiveNotes::push(const Command& command) {
  if (queue_.push(command)) return true;
  dropped_.fetch_add(1, std::memory_order_relaxed);
  return false;
}

// An invalid note also returns false, but without counting as dropped. The highest voice index is
// 5 * 73 + 72 = 437, hence the 16-bit field. An arrivalNs of 0 leaves the note untimed.
bool LiveNotes::start(int stringId, int noteId, float gain, int64_t arrivalNs, int velocity) {
  if (!validNote(stringId, noteId)) return false;
  return push({.kind = Kind::kStart,
               .voice = static_cast<uint16_t>(voiceIndex(stringId, noteId)),
               .velocity = static_cast<uint8_t>(std::clamp(velocity, 1, 127)),
               .gain = gain,
               .arrivalNs = arrivalNs});
}

bool LiveNotes::release(int stringId, int noteId) {
  if (!validNote(stringId, noteId)) return false;
  return push(
      {.kind = Kind::kRelease, .voice = static_cast<uint16_t>(voiceIndex(stringId, noteId))});
}

bool LiveNotes::damp(int stringId, int noteId) {
  if (!validNote(stringId, noteId)) return false;
  return push({.kind = Kind::kDamp, .voice = static_cast<uint16_t>(voiceIndex(stringId, noteId))});
}

bool LiveNotes::releaseAll() {
  return push({.kind = Kind::kReleaseAll});
}

// The steps are per 20 ms and are read anew each block, so sounding notes follow a change; the
// start volume affects only later strikes. Clamping the steps at 0 keeps an attack from falling
// and a release from rising.
void LiveNotes::setEnvelope(float startVolume, float attackStep, float releaseStep) {
  startVolume_.store(std::clamp(startVolume, 0.0f, 1.0f), std::memory_order_relaxed);
  attackStep_.store(std::max(attackStep, 0.0f), std::memory_order_relaxed);
  releaseStep_.store(std::max(releaseStep, 0.0f), std::memory_order_relaxed);
}

void LiveNotes::mixInto(StringBuses& buses, int frames, int64_t now) {
  // Commands are applied before any mixing, so a strike queued by now is heard in this block.
  queue_.drain([this](const Command& command) { apply(command); });
  // Each string's read rate for this block: its bend, and its vibrato's swing at the block's end.
  const float step = 2.0f * static_cast<float>(M_PI) * kLiveVibratoHz * frames / kSampleRate;
  for (int s = 1; s <= kStringCount; ++s) {
    float rate = stringRates_[s].load(std::memory_order_relaxed);
    float depth = stringVibrato_[s].load(std::memory_order_relaxed);
    if (depth > 0.0f) {
      // The phase belongs to the string, so its notes swing together; fmod keeps it within one
      // turn.
      vibratoPhase_[s] = std::fmod(vibratoPhase_[s] + step, 2.0f * static_cast<float>(M_PI));
      // Semitones to a ratio: a depth of 1 at the sine's peak gives 2^(1/12), about 1.059 times
      // the rate.
      rate *= std::exp2(depth * std::sin(vibratoPhase_[s]) / 12.0f);
    } else {
      // The next vibrato then starts from the unswung pitch instead of jumping into mid-swing.
      vibratoPhase_[s] = 0.0f;
    }
    blockRates_[s] = rate;
  }
  // The index moves on only when a voice stays. An ended voice's slot is filled with the last
  // entry, which must be mixed at the same index: removing 9 from {5, 9, 12} leaves {5, 12}, with
  // 12 next.
  for (int i = 0; i < activeCount_;) {
    int voice = active_[i];
    if (advance(voice, buses[stringOfVoice(voice) - 1].data(), frames, now)) {
      ++i;
      continue;
    }
    playback_[voice] = Playback{};
    listed_[voice] = false;
    active_[i] = active_[--activeCount_];
  }
}

void LiveNotes::apply(const Command& command) {
  switch (command.kind) {
    case Kind::kStart:
      begin(command.voice, command);
      break;
    case Kind::kRelease:
      // An ended or never started voice must stay idle; a late release has nothing to fade.
      if (playback_[command.voice].stage != Stage::kIdle) {
        playback_[command.voice].stage = Stage::kRelease;
      }
      break;
    case Kind::kDamp:
      if (playback_[command.voice].stage != Stage::kIdle) {
        playback_[command.voice].stage = Stage::kRelease;
        // The flag makes nextEnvelope() use kDampStep, so a full envelope falls from 1 to 0 in 40
        // ms, or 1920 frames.
        playback_[command.voice].damped = true;
      }
      break;
    case Kind::kReleaseAll:
      for (int i = 0; i < activeCount_; ++i) {
        Playback& playback = playback_[active_[i]];
        if (playback.stage != Stage::kIdle) playback.stage = Stage::kRelease;
      }
      break;
  }
}

// A strike on a voice that is still sounding moves the old sound to the tail, which advance()
// fades out beneath the new one. Returning early when there is no sample leaves a sounding note
// untouched.
void LiveNotes::begin(int voice, const Command& command) {
  const NoteSample* sample = bank_.sample(noteOfVoice(voice), command.velocity);
  if (!sample) return;  // not rendered yet: silent, as the controller's voices are
  Playback& playback = playback_[voice];
  if (playback.stage != Stage::kIdle && playback.reader.sample) {
    playback.tail = playback.reader;
    playback.tailOutput = playback.output;
    // The drop per frame that takes the old level to zero in kBlockFrames frames: from 0.5 it is
    // 0.5 / 256.
    playback.tailStep = playback.output / static_cast<float>(kBlockFrames);
  }
  playback.reader.restart(sample,
                          stringRates_[stringOfVoice(voice)].load(std::memory_order_relaxed));
  playback.envelope = startVolume_.load(std::memory_order_relaxed);
  playback.gain = command.gain;
  // The first block's ramp starts at this level, not at the level the voice had before the strike.
  playback.output = playback.envelope * playback.gain;
  playback.stage = Stage::kAttack;
  playback.damped = false;
  playback.arrivalNs = command.arrivalNs;
  activate(voice);
}

// A restruck voice is already listed; a second entry would mix it twice per block.
void LiveNotes::activate(int voice) {
  if (listed_[voice]) return;
  listed_[voice] = true;
  active_[activeCount_++] = static_cast<uint16_t>(voice);
}

// One block of one live note; false once it has ended (released to silence, or finished).
bool LiveNotes::advance(int voice, float* bus, int frames, int64_t now) {
  Playback& playback = playback_[voice];
  float rate = blockRates_[stringOfVoice(voice)];
  // The old sound fades over a block's length, however short the pieces it is mixed in.
  if (playback.tail.sample) {
    float to = playback.tailOutput - playback.tailStep * static_cast<float>(frames);
    int fading = frames;
    // The fade ends within this piece. Only the frames up to zero are mixed, which keeps the
    // slope: a tail at 0.5 with step 0.5 / 256 fades over 256 frames of a 300-frame piece.
    if (to <= 0.0f) {
      to = 0.0f;
      fading = playback.tailStep > 0.0f
                   ? std::min(frames,
                              static_cast<int>(std::ceil(playback.tailOutput / playback.tailStep)))
                   : 0;
    }
    if (fading > 0) playback.tail.add(bus, fading, playback.tailOutput, to, rate);
    playback.tailOutput = to;
    if (to <= 0.0f) playback.tail.sample = nullptr;
  }
  if (!playback.reader.sample) return false;
  // This may turn the stage idle, yet the block is still mixed below, so the last ramp reaches
  // zero before the voice is dropped.
  float target = nextEnvelope(playback, frames) * playback.gain;
  // Ramping from the last block's level to the new one avoids a step in the sound at block
  // borders.
  playback.reader.add(bus, frames, playback.output, target, rate);
  playback.output = target;
  if (playback.arrivalNs != 0) {
    recordTiming(playback.arrivalNs, now);
    // Cleared so that a strike is timed once, in the first block that mixes it.
    playback.arrivalNs = 0;
  }
  return playback.stage != Stage::kIdle && !playback.reader.finished();
}

// The controller's envelope, its steps spread over the block's share of a 20 ms step.
float LiveNotes::nextEnvelope(Playback& playback, int frames) const {
  // A 20 ms step is 960 frames, so a 256-frame block takes about 0.27 of it: an attack step of 0.5
  // adds about 0.13.
  float share = static_cast<float>(frames) / kFramesPerEnvelopeStep;
  if (playback.stage == Stage::kAttack) {
    playback.envelope += attackStep_.load(std::memory_order_relaxed) * share;
    if (playback.envelope >= 1.0f) {
      playback.envelope = 1.0f;
      playback.stage = Stage::kHeld;
    }
  } else if (playback.stage == Stage::kRelease) {
    // With a release step of 0 an undamped note keeps its level until its sample ends.
    float step = playback.damped ? kDampStep : releaseStep_.load(std::memory_order_relaxed);
    playback.envelope -= step * share;
    if (playback.envelope <= 0.0f) {
      playback.envelope = 0.0f;
      playback.stage = Stage::kIdle;
    }
  }
  return playback.envelope;
}

// Once the table is full, later strikes go unrecorded. The entry is written before the count is
// stored with release order, so timings(), which loads the count with acquire, copies completed
// entries only. The separate load and store of the count allow for just one writing thread.
void LiveNotes::recordTiming(int64_t arrivalNs, int64_t now) {
  size_t count = timingCount_.load(std::memory_order_relaxed);
  if (count == kTimingCapacity) return;
  timings_[count] = {.arrivalNs = arrivalNs, .mixedNs = now};
  timingCount_.store(count + 1, std::memory_order_release);
}

std::vector<LiveNoteTiming> LiveNotes::timings() const {
  size_t count = timingCount_.load(std::memory_order_acquire);
  return {timings_.begin(), timings_.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace plectrum::engine
