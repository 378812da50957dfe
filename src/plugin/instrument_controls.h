// The instrument's controls, as both plugin faces show them to a host: the guitar, the capo, how
// MIDI notes find their string, and the output gain. One table, so the LV2 description, the
// CLAP parameters and the code that reads them cannot disagree. Pure data for any thread.
#pragma once

#include <algorithm>
#include <cmath>

#include "menus/sound_settings.h"
#include "platform/sound_options.h"

namespace plectrum::plugin {

enum class ControlId { kGuitar, kCapo, kStringChoice, kGain };
inline constexpr int kControlCount = 4;

// How a MIDI note finds its string: the string a guitarist would use for its pitch, or the
// string its channel names.
enum class StringChoiceMode { kByPitch, kChannelPerString };

struct ControlInfo {
  const char* symbol;  // LV2 port symbol and CLAP module-less name
  const char* name;
  float minimum, maximum, initial;
  bool stepped;  // whole numbers only
};

inline constexpr ControlInfo kControls[kControlCount] = {
    {"guitar", "Guitar", 0, kGuitarChoiceCount - 1, 0, true},
    {"capo", "Capo", 0, 12, 0, true},
    {"string_choice", "String choice", 0, 1, 0, true},
    {"gain", "Output gain", -24, 6, 0, false},  // dB
};

inline const ControlInfo& controlInfo(ControlId id) {
  return kControls[static_cast<int>(id)];
}

// A host's value for a control, kept in range and whole where the control is stepped.
inline float clampControl(ControlId id, float value) {
  const ControlInfo& info = controlInfo(id);
  if (std::isnan(value)) return info.initial;
  value = std::clamp(value, info.minimum, info.maximum);
  return info.stepped ? std::round(value) : value;
}

// The names of the stepped controls' choices, as the host lists them: the guitars as the options
// window names them.
using plectrum::kGuitarNames;
inline constexpr const char* kStringChoiceNames[2] = {"By pitch", "Channel per string"};

}  // namespace plectrum::plugin
