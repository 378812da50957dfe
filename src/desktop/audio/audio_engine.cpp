// The facade that ties the sample bank, the mixer and the SDL device together.
#include "desktop/audio/audio_engine.h"

#include "engine/guitar_voices.h"
#include "engine/rate_converter.h"

namespace plectrum::desktop {

// The mixer keeps a pointer to recorder_, which is declared before mixer_ and so is destroyed
// after it; keep that order.
AudioEngine::AudioEngine(AudioOptions options) : options_(std::move(options)) {
  mixer_.setTap(&recorder_);
}

AudioEngine::~AudioEngine() {
  // Mixing ends before the take does, while the mixer and the bank still exist.
  closeDevice();
  recorder_.stop();
}

// Strings count from 1 and notes from 0, so string 0 and note kNoteCount are both refused. Check
// this before engine::voiceIndex().
bool AudioEngine::validVoice(int stringId, int noteId) {
  return stringId >= 1 && stringId <= engine::kStringCount && noteId >= 0 &&
         noteId < engine::kNoteCount;
}

AudioVoice* AudioEngine::voice(int stringId, int noteId) {
  if (!validVoice(stringId, noteId)) return nullptr;
  return &mixer_.voice(engine::voiceIndex(stringId, noteId));
}

bool AudioEngine::openDevice() {
  if (!options_.useDevice) return false;
  if (jack_) {
    // The mixer is handed over even if the client turns out not to be alive; closeDevice() takes
    // it back.
    jack_->setMixer(&mixer_);
    return jack_->alive();
  }
  return device_.open(mixer_, options_.deviceBufferFrames);
}

std::string AudioEngine::soundOutput() const {
  // Empty means that no JACK client is set, not that there is no sound.
  if (!jack_) return "";
  if (!jack_->alive()) return "Off (no JACK server)";
  if (!jack_->playsAtServerRate()) {
    return "Off (JACK at " + std::to_string(jack_->sampleRate()) + " Hz, not " +
           std::to_string(static_cast<int>(engine::RateConverter::kLowestRate)) + " to " +
           std::to_string(static_cast<int>(engine::RateConverter::kHighestRate)) + " Hz)";
  }
  return "JACK (" + jack_->name() + ")";
}

void AudioEngine::closeDevice() {
  // jack_ itself stays set, so a later openDevice() goes through the same client.
  if (jack_) jack_->setMixer(nullptr);
  device_.close();
}

void AudioEngine::startSampleRendering() {
  bank_.startRendering({.soundFontPath = options_.soundFontPath,
                        .useSoundFont = options_.useSoundFont,
                        .threads = options_.renderThreads});
}

bool AudioEngine::startRecordingTo(const std::filesystem::path& wavPath) {
  // Until a guitar is heard, the take gets the steel guitar's MIDI program. Program and channels
  // are read once, at the start.
  GuitarChoice guitar = bank_.heardGuitar().value_or(GuitarChoice::kSteel);
  return recorder_.start(wavPath, engine::recipeOf(guitar).midiProgram,
                         takeChannels_ ? takeChannels_() : kGuitarOrderChannels);
}

void AudioEngine::mixOffline(float* out, int frames) {
  mixer_.mix(out, frames);
}

std::optional<AudioEngine::Clock::time_point> AudioEngine::firstMixedAfterPlay(int stringId,
                                                                               int noteId) const {
  // A voice that does not exist and one not yet mixed both give nullopt.
  if (!validVoice(stringId, noteId)) return std::nullopt;
  return mixer_.voice(engine::voiceIndex(stringId, noteId)).firstMixedAfterPlay();
}

}  // namespace plectrum::desktop
