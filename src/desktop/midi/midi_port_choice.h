// The MIDI port a user chooses for each direction: none, plectrum's own port (a virtual port
// named "plectrum" that other programs connect to), or a port of the system, named by its
// number in the list or by its name or a part of it. Also the text kept in the settings.
#pragma once

#include <string>
#include <vector>

namespace plectrum::desktop {

struct MidiPortChoice {
  enum class Kind { kOff, kOwn, kPort };
  Kind kind = Kind::kOwn;
  std::string port;  // kPort: a number in the list, a name, or a part of a name

  bool operator==(const MidiPortChoice&) const = default;
};

inline constexpr const char* kOwnPortName = "plectrum";

// The settings' text: "off", "own", or the port's name.
std::string storedText(const MidiPortChoice& choice);
MidiPortChoice choiceFromStored(const std::string& text);

// The index in ports of the port `wanted` names: its number, its exact name, or the one name
// that holds it (ignoring case). -1 with the reason in error when none or several fit.
int findPort(const std::vector<std::string>& ports, const std::string& wanted, std::string& error);

}  // namespace plectrum::desktop
