// What the command line says about MIDI for one run.
#pragma once

#include <optional>
#include <string>

namespace plectrum::desktop {

// Which MIDI system to use; kAuto takes the ALSA sequencer where there is one, else JACK.
enum class MidiApi { kAuto, kAlsa, kJack };

struct MidiOptions {
  bool enabled = true;  // false: no MIDI at all this run
  MidiApi api = MidiApi::kAuto;
  // A port for this run in place of the stored one: "" or "own" for plectrum's own port,
  // "off", or a port's number or name.
  std::optional<std::string> input;
  std::optional<std::string> output;
  // The name of plectrum's own MIDI client: the ALSA sequencer's, or the JACK client's when it
  // opens one for MIDI alone (with the sound elsewhere).
  std::string clientName = "plectrum";
};

}  // namespace plectrum::desktop
