// The tuning presets row of the options window: standard, drop D, open G, open D, DADGAD and
// half a step down. Each sets the start note and the six strings' offsets, and stores them
// under their own keys, just as the tuning rows would after the same steps by hand; the caption
// names the preset the tuning is, whichever way it was reached.
#include <array>
#include <string>

#include "core/settings_table.h"
#include "core/start_script.h"
#include "menus/option_rows.h"
#include "platform/default_tuning.h"

namespace plectrum {

namespace {

struct TuningPreset {
  const char* name;
  const char* shortName;       // under "Tuning" in the status badge
  std::array<int, 6> offsets;  // strings 1..6 from the default start note, as kDefaultStringOffsets
};

constexpr std::array<TuningPreset, 6> kTuningPresets{{
    {"Standard", "EADGBE", {4, 9, 14, 19, 23, 28}},
    {"Drop D", "Drop D", {2, 9, 14, 19, 23, 28}},
    {"Open G", "Open G", {2, 7, 14, 19, 23, 26}},
    {"Open D", "Open D", {2, 9, 14, 18, 21, 26}},
    {"DADGAD", "DADGAD", {2, 9, 14, 19, 21, 26}},
    {"Half Step Down", "Eb", {3, 8, 13, 18, 22, 27}},
}};

// The preset whose open notes the strings sound now, or -1.
int presetIndex(const StartScript& s) {
  for (size_t i = 0; i < kTuningPresets.size(); ++i) {
    bool same = true;
    for (int k = 1; k <= 6; ++k) {
      same = same && s.firstNoteId + s.startString[k] ==
                         kDefaultFirstNoteId + kTuningPresets[i].offsets[k - 1];
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

void applyPreset(StartScript& s, int step) {
  int count = static_cast<int>(kTuningPresets.size());
  int index = presetIndex(s);
  int next = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
  const TuningPreset& preset = kTuningPresets[next];
  s.firstNoteId = kDefaultFirstNoteId;
  storeSetting(s, kFirstNoteIdSetting);
  for (int k = 1; k <= 6; ++k) s.startString[k] = preset.offsets[k - 1];
  storeSetting(s, kStartStringSetting);
  s.mainMessage = std::string("Tuning\n") + preset.shortName;
}

}  // namespace

void StartScript::TuningPresetRow() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  int index = presetIndex(*this);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(*this, kIconSmallDown)) applyPreset(*this, -1);
  optionCaption(*this, std::string("Tuning = ") + (index < 0 ? "Own" : kTuningPresets[index].name),
                0.25f * w, 0.1f * h);
  if (optionIconButton(*this, kIconSmallUp)) applyPreset(*this, +1);
  gui.flexibleSpace();
  endOptionRow(*this);
}

}  // namespace plectrum
