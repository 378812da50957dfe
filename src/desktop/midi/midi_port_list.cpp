// Printing the MIDI ports.
#include "desktop/midi/midi_port_list.h"

#include <memory>
#include <string>
#include <vector>

#include "desktop/alsa_seq/alsa_sequencer.h"
#include "desktop/jack/jack_client.h"
#include "desktop/jack/jack_midi.h"

namespace plectrum::desktop {
namespace {

// Lists the ports of the first MIDI system that opens, trying ALSA's sequencer before JACK unless
// the caller names one. listMidiPorts() opens the system, and printSystem() asks it for both
// directions, which printPorts() numbers from 0. Failure puts one line on errors and returns 1.
void printPorts(std::ostream& out, const char* heading, const std::vector<std::string>& ports) {
  out << heading << (ports.empty() ? " none\n" : "\n");
  for (size_t i = 0; i < ports.size(); ++i) out << "  " << i << "  " << ports[i] << "\n";
}

void printSystem(MidiSystem& system, std::ostream& out) {
  out << "MIDI system: " << system.systemName() << "\n";
  printPorts(out, "Inputs (--midi-in PORT plays what they send):", system.sources());
  printPorts(out,
             "Outputs (--midi-out PORT sends the guitar's notes to them):", system.destinations());
}

}  // namespace

int listMidiPorts(MidiApi api, std::ostream& out, std::ostream& errors) {
  std::string error;
  if (api != MidiApi::kJack) {
    if (std::unique_ptr<AlsaSequencer> alsa = AlsaSequencer::open(kOwnPortName, error)) {
      printSystem(*alsa, out);
      return 0;
    }
    // Only a caller that insisted on ALSA fails here; with kAuto the reason is dropped and JACK is
    // tried next.
    if (api == MidiApi::kAlsa) {
      errors << "plectrum: no MIDI (" << error << ")\n";
      return 1;
    }
  }
  std::unique_ptr<JackClient> client = JackClient::create({.audio = false});
  // The client object exists even when no server runs, so alive() decides.
  if (!client->alive()) {
    errors << "plectrum: no MIDI ("
           << (api == MidiApi::kJack ? "no JACK server running"
                                     : "no ALSA sequencer and no JACK server running")
           << ")\n";
    return 1;
  }
  JackMidi midi(*client);
  printSystem(midi, out);
  return 0;
}

}  // namespace plectrum::desktop
