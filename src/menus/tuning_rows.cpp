// The tuning rows of the options window: the start note shared by all six strings, the open
// note of each string, and the reset to the standard tuning. A step that would take an open
// note out of 0..maxFirstNoteId is refused with "No!".
#include <optional>
#include <string>
#include <vector>

#include "core/settings_table.h"
#include "core/start_script.h"
#include "menus/option_rows.h"
#include "platform/decimal_int.h"
#include "platform/default_tuning.h"

namespace plectrum {

namespace {

// The voice objects of a string are named by the note id they sound.
std::string voiceNoteName(const StartScript& s, const std::vector<SceneObject*>& voices,
                          int noteId) {
  if (noteId < 0 || noteId >= s.numOfNotes || noteId >= static_cast<int>(voices.size()) ||
      voices[noteId] == nullptr) {
    return "?";
  }
  std::optional<int> named = parseDecimalInt(voices[noteId]->name());
  if (!named || *named < 0 || *named >= static_cast<int>(s.allNote.size())) return "?";
  return s.allNote[*named];
}

// One tuning value stepped by the down and up buttons of a row. The note shown is
// value + otherTerm on the given string's voices. The value is the setting's field, or the
// element `string` of the family's field.
struct TuningRow {
  int& value;
  int otherTerm;
  const std::vector<SceneObject*>& voices;
  const StoredSetting& setting;
  int string;  // 0: the setting is no family
  std::string captionPrefix;
  bool canLower;
  bool canRaise;
};

std::string shownNote(const StartScript& s, const TuningRow& row) {
  return voiceNoteName(s, row.voices, row.value + row.otherTerm);
}

void stepTuning(StartScript& s, const TuningRow& row, int step, bool allowed) {
  if (!allowed) {
    s.mainMessage = "No!";
    return;
  }
  row.value += step;
  if (row.string == 0) {
    storeSetting(s, row.setting);
  } else {
    storeFamilyElement(s, row.setting, row.string);
  }
  s.mainMessage = "Note\n" + shownNote(s, row);
}

// A pass reports at most one click, so the limits computed before the row stay valid for it.
void tuningRow(StartScript& s, const TuningRow& row) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(s, kIconNoteDown)) stepTuning(s, row, -1, row.canLower);
  optionCaption(s, row.captionPrefix + shownNote(s, row), 0.25f * w, 0.1f * h);
  if (optionIconButton(s, kIconNoteUp)) stepTuning(s, row, +1, row.canRaise);
  gui.flexibleSpace();
  endOptionRow(s);
}

// Every open note stays within 0..maxFirstNoteId.
bool canLowerString(const StartScript& s, int k) {
  return s.firstNoteId + s.startString[k] >= 1;
}
bool canRaiseString(const StartScript& s, int k) {
  return s.firstNoteId + s.startString[k] < s.maxFirstNoteId;
}

void startStringRow(StartScript& s, int k) {
  std::string number = std::to_string(k);
  tuningRow(s, {s.startString[k], s.firstNoteId, s.voicesOf(k), kStartStringSetting, k,
                "String " + number + " Start = ", canLowerString(s, k), canRaiseString(s, k)});
}

// The start note caption reads string 1 at its default offset, so that note must stay a note
// id as well: above 0 for a down step, and at most the last note id for an up step.
bool canLowerStartNote(const StartScript& s) {
  for (int k = 1; k <= 6; ++k) {
    if (!canLowerString(s, k)) return false;
  }
  return s.firstNoteId + s.guitarNoteCorrection[1] >= 1;
}

bool canRaiseStartNote(const StartScript& s) {
  for (int k = 1; k <= 6; ++k) {
    if (!canRaiseString(s, k)) return false;
  }
  return s.firstNoteId + s.guitarNoteCorrection[1] < s.numOfNotes - 1;
}

}  // namespace

void StartScript::ChangeNoteId() {
  tuningRow(*this, {firstNoteId, guitarNoteCorrection[1], string1, kFirstNoteIdSetting, 0,
                    "Start Note = ", canLowerStartNote(*this), canRaiseStartNote(*this)});
}

void StartScript::ChangeStartString1() {
  startStringRow(*this, 1);
}
void StartScript::ChangeStartString2() {
  startStringRow(*this, 2);
}
void StartScript::ChangeStartString3() {
  startStringRow(*this, 3);
}
void StartScript::ChangeStartString4() {
  startStringRow(*this, 4);
}
void StartScript::ChangeStartString5() {
  startStringRow(*this, 5);
}
void StartScript::ChangeStartString6() {
  startStringRow(*this, 6);
}

void StartScript::ResetAllStrings() {
  if (!centredButtonRow(*this, "Reset All Strings!", 0.3f)) return;
  startString.assign(kDefaultStringOffsets.begin(), kDefaultStringOffsets.end());
  storeSetting(*this, kStartStringSetting);
  firstNoteId = kDefaultFirstNoteId;
  storeSetting(*this, kFirstNoteIdSetting);
  mainMessage = "Reset";
}

}  // namespace plectrum
