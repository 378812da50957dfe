// The chord group editor: the group editor with its 25 tiles, the chord editor with the fret
// grid, the chord library browser, and the two Saves, the only writers of the user's groups.
#include <algorithm>

#include "core/handedness.h"
#include "core/start_script.h"
#include "library/stored_settings.h"
#include "menus/chord_box_room.h"
#include "menus/screen_size.h"
#include "menus/text_input.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

int libraryIndex(const StartScript& s, int slot) {
  return s.groupId * kChordsPerGroup + slot;
}

// The colour picture of a tile; a colour id that names no picture leaves the tile bare.
Texture tileColour(const StartScript& s, int slot) {
  int colour = parseDecimalInt(s.collorIds[slot]).value_or(-1);
  if (colour < 0 || colour >= static_cast<int>(s.chordCollors.size())) return {};
  return s.chordCollors[colour];
}

// Writes the group's name always, and each chord's name and row only where they changed, in
// one batch, so a Save cut short by a crash leaves the group as it was.
void saveGroup(StartScript& s) {
  DataScript& library = *s.dataScript;
  PreferenceStore& prefs = *s.platform.prefs;
  PreferenceBatch oneSave(prefs);
  library.allGroupNames[s.groupId] = s.groupName;
  prefs.setString(groupNameKey(s.groupId), s.groupName);
  for (int slot = 0; slot < kChordsPerGroup; ++slot) {
    int n = libraryIndex(s, slot);
    if (library.allChordNames[n] == s.chordNames[slot]) continue;
    library.allChordNames[n] = s.chordNames[slot];
    prefs.setString(chordNamesKey(n), s.chordNames[slot]);
  }
  for (int slot = 0; slot < kChordsPerGroup; ++slot) {
    int n = libraryIndex(s, slot);
    if (library.allChordNotes[n] == s.chordNoteIds[slot]) continue;
    library.allChordNotes[n] = s.chordNoteIds[slot];
    prefs.setString(chordNotesKey(n), chordRowText(s.chordNoteIds[slot]));
  }
  s.showConfirmationMark();
}

// Writes the selected chord's name and row, changed or not, in one batch: never a new name over
// an old row.
void saveChord(StartScript& s) {
  DataScript& library = *s.dataScript;
  int slot = s.selectedChordId;
  int n = libraryIndex(s, slot);
  PreferenceBatch oneSave(*s.platform.prefs);
  s.chordNames[slot] = s.selectedChordName;
  library.allChordNames[n] = s.chordNames[slot];
  s.platform.prefs->setString(chordNamesKey(n), s.chordNames[slot]);
  ChordRow row;
  std::copy_n(s.currentChordStrings.begin(), kStringCount, row.begin());
  s.chordNoteIds[slot] = row;
  library.allChordNotes[n] = row;
  s.showConfirmationMark();
  s.platform.prefs->setString(chordNotesKey(n), chordRowText(row));
}

// Opens the chord of a tile in the chord editor, where the strip plays it.
void openChord(StartScript& s, int slot) {
  s.selectedChordId = slot;
  s.selectedChordName = s.chordNames[slot];
  std::copy_n(s.chordNoteIds[slot].begin(), kStringCount, s.currentChordStrings.begin());
  s.hearChord(s.chordNoteIds[slot]);
  s.specialStrings->setActive(true);
  s.goTo(kModeEditChord);
}

void drawChordTiles(StartScript& s, float w, float h) {
  for (int slot = 0; slot < kChordsPerGroup; ++slot) {
    float row = static_cast<float>(slot / 5);
    float column = static_cast<float>(slot % 5);
    Rect tile{(column + 0.05f) * 0.2f * w, (row + 1.15f) * 0.14f * h, 0.18f * w, 0.12f * h};
    s.platform.gui->drawTexture(tile, tileColour(s, slot));
    if (s.platform.gui->button(tile, s.chordNames[slot], s.menuStyle)) openChord(s, slot);
  }
}

// Moves the library page by step, stopping at the first and the last page.
void turnPage(StartScript& s, int step) {
  int lastPage = static_cast<int>(s.dataScript->allChordNames.size()) / kChordsPerGroup - 1;
  s.chordsGroupId = std::clamp(s.chordsGroupId + step, 0, std::max(lastPage, 0));
}

std::string pageCaption(int page) {
  int first = page * kChordsPerGroup + 1;
  return "Id =\n" + std::to_string(first) + "-" + std::to_string(first + kChordsPerGroup - 1);
}

}  // namespace

void StartScript::drawChordModeScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  if (gui.button({0, 0, 0.15f * h, 0.15f * h}, "Exit", emptyButton)) exitRule();
  if (gui.button({0.15f * h, 0, 0.2f * h, 0.15f * h}, "Edit\nCollors", emptyButton)) {
    goTo(kModeCollors);
  }
  gui.label({0.35f * h, 0, 0.3f * h, 0.15f * h}, "Group: " + std::to_string(groupId + 1) + ". ",
            menuStyle);
  std::string typed = gui.textField({0.65f * h, 0.02f * h, w - 1.015f * h, 0.11f * h}, groupName,
                                    kGroupNameLimit, kRefusedInNames, inputStyle);
  groupName = cleanName(typed, groupName, kGroupNameLimit);
  if (gui.button({w - 0.15f * h, 0, 0.15f * h, 0.15f * h}, "Back", emptyButton)) {
    goTo(kModeGroupMode);
  }
  drawChordTiles(*this, w, h);
  if (gui.button({w - 0.35f * h, 0, 0.2f * h, 0.15f * h}, "Save", emptyButton)) saveGroup(*this);
}

void StartScript::drawEditChordScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  const Rect exit{0, 0, 0.15f * h, 0.15f * h};
  const Rect chordLabel{0.15f * h, 0, 0.2f * h, 0.15f * h};
  const Rect numberLabel{0.35f * h, 0, 0.15f * h, 0.15f * h};
  const Rect nameField{0.5f * h, 0.02f * h, 0.3f * h, 0.11f * h};
  const Rect choose{0.8f * h, 0, 0.25f * h, 0.15f * h};
  const Rect save{w - 0.3f * h, 0, 0.15f * h, 0.15f * h};
  const Rect back{w - 0.15f * h, 0, 0.15f * h, 0.15f * h};
  const std::string number = std::to_string(libraryIndex(*this, selectedChordId) + 1);
  if (gui.button(exit, "Exit", emptyButton)) {
    specialStrings->setActive(false);
    exitRule();
  }
  gui.label(chordLabel, "Chord:", menuStyle);
  gui.label(numberLabel, number, menuStyle);
  std::string typed =
      gui.textField(nameField, selectedChordName, kChordNameLimit, kRefusedInNames, inputStyle);
  selectedChordName = cleanName(typed, selectedChordName, kChordNameLimit);
  if (gui.button(choose, "Choose...", emptyButton)) goTo(kModeChooseChord);
  if (std::optional<Rect> room =
          chordBoxRoom(w, h,
                       {controlSpan(exit), captionSpan(gui, chordLabel, "Chord:", menuStyle),
                        captionSpan(gui, numberLabel, number, menuStyle), controlSpan(nameField),
                        controlSpan(choose), controlSpan(save), controlSpan(back)})) {
    drawChordBox(*room);
  }
  if (gui.button(save, "Save", emptyButton)) saveChord(*this);
  if (gui.button(back, "Back", emptyButton)) {
    specialStrings->setActive(false);
    goTo(kModeChordMode);
  }
  ShowEditFingers();
  gui.setScrollbarSizes(0, 0.08f * h);
  // The fret grid leaves the strip and its labels free, on whichever side the neck has them.
  windowMenu = besideNeck(*this, {0.275f * h, 0.16f * h, w - 0.3f * h, 0.82f * h});
  windowMenu = gui.window(
      1, windowMenu, [this](int id) { ChordsWindow(id); }, "", WindowLook::Bare);
}

void StartScript::drawChooseChordScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  if (gui.button({0, 0, 0.15f * h, 0.15f * h}, "Exit", emptyButton)) {
    specialStrings->setActive(false);
    exitRule();
  }
  if (gui.button({0.15f * h, 0, 0.15f * h, 0.15f * h}, "<<", emptyButton)) turnPage(*this, -10);
  if (gui.button({0.3f * h, 0, 0.15f * h, 0.15f * h}, "<", emptyButton)) turnPage(*this, -1);
  gui.label({0.45f * h, 0, 0.25f * h, 0.15f * h}, pageCaption(chordsGroupId), menuStyle);
  if (gui.button({0.7f * h, 0, 0.15f * h, 0.15f * h}, ">", emptyButton)) turnPage(*this, 1);
  if (gui.button({0.85f * h, 0, 0.15f * h, 0.15f * h}, ">>", emptyButton)) turnPage(*this, 10);
  gui.label({h, 0, w - 1.15f * h, 0.15f * h}, "Choose chord and/or\nedit music notes", menuStyle);
  if (gui.button({w - 0.15f * h, 0, 0.15f * h, 0.15f * h}, "Back", emptyButton)) {
    goTo(kModeEditChord);
  }
  gui.setScrollbarSizes(0.08f * h, 0.08f * h);
  windowChoose = besideNeck(*this, {0.275f * h, 0.16f * h, 0.65f * h, 0.82f * h});
  windowChoose = gui.window(
      1, windowChoose, [this](int id) { ChooseWindow(id); }, "", WindowLook::Bare);
  windowMenu = besideNeck(*this, {h, 0.16f * h, w - h, 0.82f * h});
  windowMenu = gui.window(
      2, windowMenu, [this](int id) { ChordsWindow(id); }, "", WindowLook::Bare);
  ShowEditFingers();
}

}  // namespace plectrum
