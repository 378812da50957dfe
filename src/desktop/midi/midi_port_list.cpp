// Printing the MIDI ports.
#include "desktop/midi/midi_port_list.h"

#include <string>
#include <vector>

#include "desktop/midi/midi_connection.h"

namespace plectrum::desktop {
namespace {

// Opens a connection, prints its sources and destinations, and lets it close on return. The
// printed numbers are zero-based vector positions, the same indexes findPort accepts.
void printPorts(std::ostream& out, const char* heading, const std::vector<std::string>& ports) {
  out << heading << (ports.empty() ? " none\n" : "\n");
  for (size_t i = 0; i < ports.size(); ++i) out << "  " << i << "  " << ports[i] << "\n";
}

}  // namespace

int listMidiPorts(MidiApi api, std::ostream& out, std::ostream& errors) {
  std::string error;
  std::unique_ptr<MidiConnection> connection = MidiConnection::open(api, error);
  // A failed open reports on errors alone, leaving out empty; a system without ports still
  // succeeds and prints "none" under each heading.
  if (!connection) {
    errors << "plectrum: no MIDI (" << error << ")\n";
    return 1;
  }
  out << "MIDI system: " << connection->systemName() << "\n";
  printPorts(out, "Inputs (--midi-in PORT plays what they send):", connection->sources());
  printPorts(out, "Outputs (--midi-out PORT sends the guitar's notes to them):",
             connection->destinations());
  return 0;
}

}  // namespace plectrum::desktop
