// Naming MIDI ports by number or name, and the stored form of a choice.
#include "desktop/midi/midi_port_choice.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/decimal_int.h"

namespace plectrum::desktop {
namespace {

// Converts a port choice to and from its settings text and resolves a wanted port to an index.
// Names are lowered on both sides for partial matches, while the exact comparison keeps case.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string storedText(const MidiPortChoice& choice) {
  switch (choice.kind) {
    case MidiPortChoice::Kind::kOff:
      return "off";
    case MidiPortChoice::Kind::kOwn:
      return "own";
    case MidiPortChoice::Kind::kPort:
      return choice.port;
  }
  return "own";
}

MidiPortChoice choiceFromStored(const std::string& text) {
  if (text == "off") return {.kind = MidiPortChoice::Kind::kOff};
  if (text.empty() || text == "own") return {.kind = MidiPortChoice::Kind::kOwn};
  return {.kind = MidiPortChoice::Kind::kPort, .port = text};
}

int findPort(const std::vector<std::string>& ports, const std::string& wanted, std::string& error) {
  int count = static_cast<int>(ports.size());
  for (int i = 0; i < count; ++i) {
    // Exact names come before numbers, so a port actually called "2" wins over the port at index
    // 2.
    if (ports[i] == wanted) return i;
  }
  if (std::optional<int> number = parseDecimalInt(wanted)) {
    // With three ports, "2" gives index 2 and "3" is an error; a number out of range is not tried
    // as part of a name.
    if (*number >= 0 && *number < count) return *number;
    error = "there is no port number " + wanted + " (" + std::to_string(count) + " ports)";
    return -1;
  }
  int found = -1;
  for (int i = 0; i < count; ++i) {
    if (lowered(ports[i]).find(lowered(wanted)) == std::string::npos) continue;
    // A second partial match ends the search, so the result never depends on list order.
    if (found >= 0) {
      error = "'" + wanted + "' names more than one port: " + ports[found] + ", " + ports[i];
      return -1;
    }
    found = i;
  }
  if (found < 0) error = "no port is named '" + wanted + "'";
  return found;
}

}  // namespace plectrum::desktop
