// The guitar as a plugin plays it: one sample bank, the mixer and the MIDI note player, with
// the controls a host sets. Both plugin faces (LV2 and CLAP) drive one of these; they differ
// only in how the host hands over events, controls and state.
//
// Threads: the constructor and chooseGuitar() run where the host allows blocking (instantiation,
// the LV2 worker, the CLAP main thread); they render samples and may take long. Everything else
// belongs to the host's audio thread and never allocates, locks, waits or does I/O.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio_format.h"
#include "engine/frame_source.h"
#include "engine/midi_note_player.h"
#include "engine/mixer.h"
#include "engine/sample_bank.h"
#include "platform/sound_options.h"

namespace plectrum::plugin {

class GuitarInstrument final : public engine::FrameSource {
 public:
  // Instantiation thread: renders the guitar's samples from the SoundFont (empty: Debian's
  // default; one that cannot be loaded falls back to the built-in synthesiser) and returns once
  // they are heard, every velocity layer, so the first block already sounds as every later one.
  // Allocates; takes about 0.4 s.
  GuitarInstrument(const std::string& soundFontPath, GuitarChoice guitar);
  GuitarInstrument(const GuitarInstrument&) = delete;
  GuitarInstrument& operator=(const GuitarInstrument&) = delete;

  const std::string& soundFontPath() const { return soundFontPath_; }

  // A thread that may block (never the audio thread): renders another guitar, if it is not
  // rendered yet, and returns once it is heard with every layer; the guitar heard until then
  // keeps sounding.
  void chooseGuitar(GuitarChoice guitar);
  // The same without waiting: returns at once (a short lock shared with the bank's thread, so
  // never on the audio thread either); the new guitar is heard once it is rendered.
  void askGuitar(GuitarChoice guitar);

  // Audio thread: the controls, as often as the host likes; each only stores a value.
  void setCapo(int fret);
  void setGainDb(float gainDb);
  void setStringChoice(engine::MidiStringChoice choice) { player_.setStringChoice(choice); }
  void setBaseChannel(int channel) { player_.setBaseChannel(channel); }

  // Audio thread: one MIDI message, sounding from the next frame rendered.
  void handleMidi(const uint8_t* bytes, size_t size);
  // Audio thread: every note ends (the host's transport stopped, or the plugin is reset).
  void endAllNotes();
  // Audio thread: the next `frames` frames into two channels; any count of frames. The output
  // gain ramps to its new value across the call.
  void render(float* left, float* right, int frames) override;

  // Audio thread, as the live notes' producer in place of MIDI: the benchmarks sound every one
  // of the 438 voices through it, more than six strings of MIDI notes ever hold at once.
  engine::LiveNotes& liveNotes() { return mixer_.liveNotes(); }

 private:
  std::string soundFontPath_;
  engine::SampleBank bank_;
  engine::Mixer mixer_{bank_};
  engine::MidiNotePlayer player_{mixer_.liveNotes()};
  float gain_ = 1.0f;        // the linear gain reached
  float targetGain_ = 1.0f;  // the one asked for
  std::array<float, engine::kBlockFrames * engine::kChannels> mixed_{};
};

}  // namespace plectrum::plugin
