// The FluidSynth sample source: one synth per renderer, reverb and chorus off, General MIDI
// program 25 ("Acoustic Guitar (steel)"), each note held for the whole recording.
#include "desktop/audio/fluid_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "desktop/audio/audio_format.h"

namespace plectrum::desktop {
namespace {

constexpr int kSteelGuitarProgram = 25;
constexpr int kVelocity = 100;
constexpr int kChunkFrames = 4096;

// FluidSynth logs to stderr by default; our own messages say what went wrong in one line.
void silenceFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

class FluidRenderer : public NoteRenderer {
 public:
  FluidRenderer() {
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings_, "synth.reverb.active", 0);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    // Loads only the samples of the selected guitar, not the whole General MIDI set.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    synth_ = new_fluid_synth(settings_);
  }
  ~FluidRenderer() override {
    if (synth_) delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }

  bool load(const std::string& path) {
    if (!synth_) return false;
    int id = fluid_synth_sfload(synth_, path.c_str(), 0);
    if (id == FLUID_FAILED) return false;
    return fluid_synth_program_select(synth_, 0, id, 0, kSteelGuitarProgram) == FLUID_OK;
  }

  std::vector<float> render(int midiNote) override {
    const int total = static_cast<int>(kNoteSeconds * kSampleRate);
    std::vector<float> mono(total);
    float left[kChunkFrames], right[kChunkFrames];
    fluid_synth_noteon(synth_, 0, midiNote, kVelocity);
    for (int at = 0; at < total; at += kChunkFrames) {
      int frames = std::min(kChunkFrames, total - at);
      fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1);
      for (int i = 0; i < frames; ++i) mono[at + i] = 0.5f * (left[i] + right[i]);
    }
    fluid_synth_all_sounds_off(synth_, -1);
    return mono;
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
};

}  // namespace

std::unique_ptr<NoteRenderer> makeFluidRenderer(const std::string& soundFontPath,
                                                std::string& error) {
  silenceFluidLog();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(soundFontPath, ec)) {
    error = "no such file";
    return nullptr;
  }
  if (!fluid_is_soundfont(soundFontPath.c_str())) {
    error = "not a SoundFont";
    return nullptr;
  }
  auto renderer = std::make_unique<FluidRenderer>();
  if (!renderer->load(soundFontPath)) {
    error = "FluidSynth could not load it or it has no steel-string guitar";
    return nullptr;
  }
  return renderer;
}

}  // namespace plectrum::desktop
