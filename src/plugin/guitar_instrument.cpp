// The plugin's guitar over the engine: samples rendered before the first block, MIDI through
// the note player, the mixer's interleaved blocks split into the host's two channels.
#include "plugin/guitar_instrument.h"

#include <algorithm>
#include <cmath>

#include "core/envelope_defaults.h"
#include "engine/midi_messages.h"
#include "engine/string_choice.h"
#include "platform/default_tuning.h"
#include "plugin/instrument_controls.h"

namespace plectrum::plugin {

GuitarInstrument::GuitarInstrument(const std::string& soundFontPath, GuitarChoice guitar)
    : soundFontPath_(soundFontPath) {
  // The envelope a fresh desktop program plays MIDI with, so a plugin sounds as it does.
  mixer_.liveNotes().setEnvelope(kDefaultStartAttackVolume, kDefaultVolumeAttackStep,
                                 kStartUpVolumeReleaseStep);
  bank_.chooseGuitar(guitar);
  bank_.startRendering({.soundFontPath = soundFontPath});
  bank_.waitUntilHeard(guitar);
  // Every velocity layer too: a host's offline render sounds the same however soon it starts.
  bank_.waitUntilLayered();
}

void GuitarInstrument::chooseGuitar(GuitarChoice guitar) {
  bank_.chooseGuitar(guitar);
  bank_.waitUntilHeard(guitar);
  bank_.waitUntilLayered();
}

void GuitarInstrument::askGuitar(GuitarChoice guitar) {
  bank_.chooseGuitar(guitar);
}

// A capo raises every open string and leaves the frets above it: notes below it on a string
// cannot be fretted there, so the player looks for them on another string.
void GuitarInstrument::setCapo(int fret) {
  std::array<int, 7> open{};
  for (int s = 1; s <= 6; ++s) open[s] = kDefaultFirstNoteId + kDefaultStringOffsets[s] + fret;
  player_.setOpenNotes(open, engine::kFretsPerString - fret);
}

void GuitarInstrument::setGainDb(float gainDb) {
  targetGain_ = std::pow(10.0f, clampControl(ControlId::kGain, gainDb) / 20.0f);
}

void GuitarInstrument::handleMidi(const uint8_t* bytes, size_t size) {
  // No arrival stamp: the plugin's timing is the host's frame, not the wall clock.
  player_.handle(bytes, size, 0);
}

void GuitarInstrument::endAllNotes() {
  const engine::MidiMessage allOff = engine::controlChangeMessage(1, engine::kMidiAllNotesOff, 0);
  player_.handle(allOff.data(), allOff.size(), 0);
}

void GuitarInstrument::render(float* left, float* right, int frames) {
  const float step = (targetGain_ - gain_) / static_cast<float>(std::max(frames, 1));
  for (int done = 0; done < frames;) {
    const int count = std::min(engine::kBlockFrames, frames - done);
    mixer_.mix(mixed_.data(), count);
    for (int f = 0; f < count; ++f) {
      gain_ += step;
      left[done + f] = mixed_[2 * f] * gain_;
      right[done + f] = mixed_[2 * f + 1] * gain_;
    }
    done += count;
  }
  gain_ = targetGain_;
}

}  // namespace plectrum::plugin
