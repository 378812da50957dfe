// The current group (the working copy of one library group) and the factory reset.
#include "core/settings_table.h"
#include "core/start_script.h"
#include "platform/screen_modes.h"

namespace plectrum {

void StartScript::loadCurrentGroup() {
  groupName = dataScript->allGroupNames[groupId];
  loadGroupChords();
}

void StartScript::loadGroupChords() {
  for (int slot = 0; slot < kChordsPerGroup; ++slot) {
    int index = groupId * kChordsPerGroup + slot;
    chordNames[slot] = dataScript->allChordNames[index];
    chordNoteIds[slot] = dataScript->allChordNotes[index];
  }
}

void StartScript::DefaultData() {
  dataScript->DefaultData();
  platform.prefs->deleteAll();
  selectedChordId = 0;
  loadSetting(*this, kGroupIdSetting);
  loadCurrentGroup();
  showConfirmationMark();
  mainMode = kModeOptions;
  ShowAdMob();
}

}  // namespace plectrum
