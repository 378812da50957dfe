// Choosing and naming the sequencer's ports.
#include "desktop/alsa_seq/sequencer_ports.h"

#include <alsa/asoundlib.h>

namespace plectrum::desktop {
namespace {

constexpr int kSystemClient = SND_SEQ_CLIENT_SYSTEM;  // timer and announcements, no MIDI
// The sequencer's name field holds 64 bytes with the terminating zero.
constexpr size_t kLongestClientName = 63;

// One matching type bit is enough, but every bit of wantedCapability must be set: a port with
// SND_SEQ_PORT_CAP_READ and without SND_SEQ_PORT_CAP_SUBS_READ is refused as a source, since it
// cannot be subscribed to.
bool offered(const SequencerPort& port, int ownClient, unsigned wantedCapability) {
  if (port.client == kSystemClient || port.client == ownClient) return false;
  constexpr unsigned kSpeaksMidi =
      SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SYNTH | SND_SEQ_PORT_TYPE_APPLICATION;
  return (port.type & kSpeaksMidi) != 0 && (port.capability & wantedCapability) == wantedCapability;
}

}  // namespace

// Client 128 named "Synth" with port 0 named "out" gives "Synth:out 128:0". The settings hold this
// form, so changing it would stop saved names from matching.
std::string listedName(const SequencerPort& port) {
  return port.clientName + ":" + port.portName + " " + std::to_string(port.client) + ":" +
         std::to_string(port.port);
}

bool offeredAsSource(const SequencerPort& port, int ownClient) {
  return offered(port, ownClient, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
}

bool offeredAsDestination(const SequencerPort& port, int ownClient) {
  return offered(port, ownClient, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
}

std::string sequencerClientName(const std::string& wanted) {
  // An empty wish gets the fixed name; a 70-byte one keeps its first 63 bytes.
  if (wanted.empty()) return "plectrum";
  return wanted.substr(0, kLongestClientName);
}

}  // namespace plectrum::desktop
