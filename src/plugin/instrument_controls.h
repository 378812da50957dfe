// The instrument's controls, as both plugin faces show them to a host: the guitar, the capo, how
// MIDI notes find their string (and the high E string's channel when the channel picks it), and
// the output gain. One table, so the LV2 description, the
// CLAP parameters and the code that reads them cannot disagree. Pure data for any thread.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/string_choice.h"
#include "menus/sound_settings.h"
#include "platform/sound_options.h"

namespace plectrum::plugin {

enum class ControlId { kGuitar, kCapo, kStringChoice, kGain, kBaseChannel };
inline constexpr int kControlCount = 5;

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
    {"base_channel", "Base channel", engine::kFirstBaseChannel, engine::kLastBaseChannel,
     engine::kFirstBaseChannel, true},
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

// The names of the stepped controls' choices, as the host lists them, and as the options window
// names them (by engine::MidiStringChoice).
using plectrum::kGuitarNames;
inline constexpr const char* kStringChoiceNames[2] = {"By Pitch", "By Channel"};

}  // namespace plectrum::plugin
