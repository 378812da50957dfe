// Which ports of the ALSA sequencer plectrum offers to listen to and to send to, and the names
// it shows and keeps for them: "client:port client-number:port-number", the form the settings
// have held for ALSA ports all along. Also the name of plectrum's own client.
#pragma once

#include <string>

namespace plectrum::desktop {

// A port as the sequencer describes it; capability and type are libasound's bit sets.
struct SequencerPort {
  int client = 0;
  int port = 0;
  std::string clientName;
  std::string portName;
  unsigned capability = 0;
  unsigned type = 0;
};

// The names plectrum's ports have, for their direction.
inline constexpr const char* kSequencerInPortName = "midi_in";
inline constexpr const char* kSequencerOutPortName = "midi_out";

std::string listedName(const SequencerPort& port);
// Ports that speak MIDI (a device, a synthesizer or a program) and can be subscribed to in that
// direction, of any client but the system's and plectrum's own.
bool offeredAsSource(const SequencerPort& port, int ownClient);
bool offeredAsDestination(const SequencerPort& port, int ownClient);

// The client's name: the one asked for (a session's client id), cut to what the sequencer keeps,
// or "plectrum".
std::string sequencerClientName(const std::string& wanted);

}  // namespace plectrum::desktop
