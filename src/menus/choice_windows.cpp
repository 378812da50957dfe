// The three scrolling choice windows: the group list, the chord library list and the fret grid.
// Everything inside a window is placed by the GUI's automatic layout.
#include <algorithm>

#include "core/settings_table.h"
#include "core/start_script.h"
#include "menus/choice_rows.h"
#include "menus/screen_size.h"
#include "platform/icon_slots.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

void copyFirstChordToStrip(StartScript& s) {
  s.selectedChordId = 0;
  s.selectedChordName = s.chordNames[0];
  std::copy_n(s.chordNoteIds[0].begin(), kStringCount, s.currentChordStrings.begin());
}

// The group list's name button: the group becomes current, the list stays on screen.
void selectGroup(StartScript& s, int group) {
  s.groupId = group;
  storeSetting(s, kGroupIdSetting);
  s.loadCurrentGroup();
  copyFirstChordToStrip(s);
}

// "Edit...": a name typed for the current group and not yet saved survives.
void openGroup(StartScript& s, int group) {
  if (group != s.groupId) s.groupName = s.dataScript->allGroupNames[group];
  s.groupId = group;
  storeSetting(s, kGroupIdSetting);
  s.loadGroupChords();
  s.selectedChordId = 0;
  s.selectedChordName = s.chordNames[0];
  s.specialStrings->setActive(false);
  s.goTo(kModeChordMode);
}

void groupRow(StartScript& s, int group, float w, float h) {
  Gui& gui = *s.platform.gui;
  gui.beginHorizontal();
  gui.flexibleSpace();
  markerCell(s, group == s.groupId);
  std::string caption = std::to_string(group + 1) + ". " + s.dataScript->allGroupNames[group];
  if (gui.layoutButton(caption, s.menuStyle, 0.4f * w, 0.1f * h)) selectGroup(s, group);
  if (gui.layoutButton("Edit...", s.emptyButton, 0.2f * h, 0.1f * h)) openGroup(s, group);
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.space(0.02f * h);
}

// The library chord n replaces the chord of the slot being edited, in memory only.
void pickLibraryChord(StartScript& s, int n) {
  const DataScript& library = *s.dataScript;
  int slot = s.selectedChordId;
  s.selectedChordName = library.allChordNames[n];
  s.chordNames[slot] = library.allChordNames[n];
  for (int k = 0; k < kStringCount; ++k) {
    s.chordNoteIds[slot][k] = library.allChordNotes[n][k];
    s.currentChordStrings[k] = s.chordNoteIds[slot][k];
  }
  s.hearChord(s.chordNoteIds[slot]);
}

// The marked row is the library chord that the slot being edited comes from and that a Save
// writes over.
void libraryRow(StartScript& s, int n, float h) {
  Gui& gui = *s.platform.gui;
  gui.beginHorizontal();
  gui.flexibleSpace();
  markerCell(s, n == s.groupId * kChordsPerGroup + s.selectedChordId);
  gui.layoutButton(std::to_string(n + 1) + ".", s.menuStyle, 0.1f * h, 0.1f * h);
  if (gui.layoutButton(s.dataScript->allChordNames[n], s.emptyButton, 0.25f * h, 0.1f * h)) {
    pickLibraryChord(s, n);
  }
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.space(0.02f * h);
}

// One string's row of the fret grid: frets 23 down to 0, then the not-played cell.
void fretRow(StartScript& s, int string, float h) {
  Gui& gui = *s.platform.gui;
  int& fret = s.currentChordStrings[string];
  gui.beginHorizontal();
  for (int cell = kHighestFret; cell >= kNotPlayed; --cell) {
    if (cell == kNotPlayed && fret == kNotPlayed) {
      gui.layoutImageButton(s.AllTextute[kIconNotPlayed], &s.menuStyle, 0.2f * h, 0.1f * h);
    } else if (fret == cell) {
      gui.layoutImageButton(s.AllTextute[kIconChosenFret], &s.menuStyle, 0.2f * h, 0.1f * h);
    } else if (gui.layoutImageButton(s.AllTextute[kIconFreeFret], &s.menuStyle, 0.2f * h,
                                     0.1f * h)) {
      fret = cell;
      ChordRow row;
      std::copy_n(s.currentChordStrings.begin(), kStringCount, row.begin());
      s.hearChord(row);
    }
  }
  gui.endHorizontal();
}

}  // namespace

void StartScript::GroupWindow(int) {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  scrollGroupPosition = gui.beginScrollView(scrollGroupPosition);
  gui.beginVertical();
  centredTitle(*this, "Choose Group!", 0.15f * w, 0.15f * h);
  for (int group = 0; group < static_cast<int>(dataScript->allGroupNames.size()); ++group) {
    groupRow(*this, group, w, h);
  }
  if (backAndExitRow(*this)) {
    chords->setActive(true);
    specialStrings->setActive(true);
    goTo(kModeRhythm);
  }
  gui.endVertical();
  gui.space(0.02f * h);
  gui.endScrollView();
}

void StartScript::ChooseWindow(int) {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  verticalMenuPosition = gui.beginScrollView(verticalMenuPosition);
  gui.beginVertical();
  centredTitle(*this, "Select Chord", 0.3f * w, 0.15f * h);
  int first = chordsGroupId * kChordsPerGroup;
  for (int n = first; n < first + kChordsPerGroup; ++n) libraryRow(*this, n, h);
  if (backAndExitRow(*this)) goTo(kModeEditChord);
  gui.endVertical();
  gui.space(0.02f * h);
  gui.endScrollView();
}

void StartScript::ChordsWindow(int) {
  Gui& gui = *platform.gui;
  float h = screenSizeOf(*this).h;
  scrollMenuPosition = gui.beginScrollView(scrollMenuPosition);
  gui.beginVertical();
  gui.beginHorizontal();
  for (int fret = kHighestFret; fret >= 0; --fret) {
    gui.layoutButton(std::to_string(fret), menuStyle, 0.2f * h, 0.08f * h);
  }
  gui.layoutButton("X", menuStyle, 0.2f * h, 0.08f * h);
  gui.endHorizontal();
  for (int string = 0; string < kStringCount; ++string) fretRow(*this, string, h);
  gui.endVertical();
  gui.space(0.02f * h);
  gui.endScrollView();
}

}  // namespace plectrum
