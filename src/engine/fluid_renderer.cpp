// The FluidSynth sample source: one synth per renderer, reverb and chorus off, one General MIDI
// guitar program, each note held for the whole recording and bent by the tuning correction.
#include "engine/fluid_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/audio_format.h"
#include "engine/file_kind.h"

namespace plectrum::engine {
namespace {

constexpr int kChunkFrames = 4096;
// FluidSynth renders in blocks of this many frames and starts a note at the next block's first
// frame: a render that ended within a block would start the next note on this synth up to a
// block late, by however much the renders before it happened to leave over.
constexpr int kFluidBlockFrames = 64;
// The pitch wheel's centre and its reach at FluidSynth's default range of two semitones.
constexpr int kBendCentre = 8192;
constexpr double kBendPerCent = 8192.0 / 200.0;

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

  bool load(const std::string& path, int midiProgram) {
    if (!synth_) return false;
    int id = fluid_synth_sfload(synth_, path.c_str(), 0);
    if (id == FLUID_FAILED) return false;
    return fluid_synth_program_select(synth_, 0, id, 0, midiProgram) == FLUID_OK;
  }

  std::vector<float> render(int midiNote, double cents, int velocity, int total) override {
    std::vector<float> mono(total);
    float left[kChunkFrames], right[kChunkFrames];
    // Whole blocks only, so that every note starts at the first frame of its render.
    const int rendered = (total + kFluidBlockFrames - 1) / kFluidBlockFrames * kFluidBlockFrames;
    int bend = kBendCentre + static_cast<int>(std::lround(cents * kBendPerCent));
    fluid_synth_pitch_bend(synth_, 0, std::clamp(bend, 0, 2 * kBendCentre - 1));
    fluid_synth_noteon(synth_, 0, midiNote, std::clamp(velocity, 1, 127));
    for (int at = 0; at < rendered; at += kChunkFrames) {
      int frames = std::min(kChunkFrames, rendered - at);
      fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1);
      for (int i = 0; i < frames && at + i < total; ++i) mono[at + i] = 0.5f * (left[i] + right[i]);
    }
    fluid_synth_all_sounds_off(synth_, -1);
    return mono;
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
};

}  // namespace

std::unique_ptr<NoteRenderer> makeFluidRenderer(const std::string& soundFontPath, int midiProgram,
                                                std::string& error) {
  silenceFluidLog();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(soundFontPath, ec)) {
    std::string kind = fileKind(soundFontPath);
    error = kind == "no such file" ? kind : "it is " + kind + ", not a file";
    return nullptr;
  }
  if (!fluid_is_soundfont(soundFontPath.c_str())) {
    error = "not a SoundFont";
    return nullptr;
  }
  auto renderer = std::make_unique<FluidRenderer>();
  if (!renderer->load(soundFontPath, midiProgram)) {
    error = "FluidSynth could not load it or it lacks General MIDI program " +
            std::to_string(midiProgram + 1);
    return nullptr;
  }
  return renderer;
}

}  // namespace plectrum::engine
