// The screens around play: the click-to-continue screen after the intro, lead-guitar play with
// its status badge, the frame of the options menu, rhythm-guitar play with the chord grid of
// the current group, and the frame of the group list.
#include "core/capo.h"
#include "core/handedness.h"
#include "core/start_script.h"
#include "menus/chord_box_room.h"
#include "menus/screen_size.h"
#include "platform/icon_slots.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

// The status badge in the top left corner: the badge picture with the message over it.
void drawStatusBadge(StartScript& s, float h) {
  Rect badge{0, 0, 0.15f * h, 0.15f * h};
  s.platform.gui->drawTexture(badge, s.AllTextute[kIconStatusBadge]);
  s.platform.gui->label(badge, s.mainMessage, s.menuStyle);
}

// The slot's chord sounds on the strumming strip from now on. A string the chord does not play
// keeps its open note there: adding the -1 of "not played" to it would sound the semitone below
// the open string once the strip plays these notes as they stand (two hands, back on the play
// screen).
void selectRhythmChord(StartScript& s, int slot) {
  s.selectedChordId = slot;
  s.selectedChordName = s.chordNames[slot];
  for (int k = 0; k < kStringCount; ++k) {
    int fret = s.chordNoteIds[slot][k];
    int openNote = soundingOpenNote(s, k + 1);
    s.specialId[k + 1] = fret == kNotPlayed ? openNote : openNote + fret;
  }
  s.hearChord(s.chordNoteIds[slot]);
}

// The right hand's button in the top bar: the strum pattern starts on the selected chord, or
// stops.
void drawStrumButton(StartScript& s, Rect rect) {
  if (s.platform.strummer == nullptr) return;
  if (s.platform.gui->button(rect, s.strumming ? "Stop" : "Strum", s.emptyButton)) {
    s.toggleStrumming();
  }
}

}  // namespace

void StartScript::drawContinueScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  // The full-screen button is meant to take every click; a platform that hands a click on the
  // caption to the caption's own button must lead on just the same.
  bool anywhere = gui.button({0, 0, w, h}, "", menuStyle);
  bool onCaption =
      gui.button({0.4f * h, 0.02f * h, w - 0.8f * h, 0.13f * h}, "Click To Continue", emptyButton);
  if (!anywhere && !onCaption) return;
  SetGuitarScale(0);
  if (twoHands == "yes") specialStrings->setActive(true);
  secondScreen->setActive(true);
  mainMessage = "Ready";
  goTo(kModeReady);
}

void StartScript::drawReadyScreen() {
  auto [w, h] = screenSizeOf(*this);
  drawStatusBadge(*this, h);
  Rect box{0.5f * h, 0.005f * h, 0.15f * h, 0.14f * h};
  drawSoundingChord({0.15f * h, 0, 0.35f * h, 0.15f * h}, &box);
  if (platform.gui->imageButton({w - 0.15f * h, 0, 0.15f * h, 0.15f * h}, AllTextute[kIconOptions],
                                menuStyle)) {
    goTo(kModeOptions);
  }
  if (twoHands == "yes") ShowFingersLeft();
}

void StartScript::drawOptionsScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  drawStatusBadge(*this, h);
  gui.setScrollbarSizes(0.08f * h, 0);
  windowMenu = {0.1f * w, 0.15f * h, 0.8f * w, 0.7f * h};
  windowMenu = gui.window(
      1, windowMenu, [this](int id) { GlobalMenuWindow(id); }, "", WindowLook::Framed);
  if (gui.button({w - 0.15f * h, 0, 0.15f * h, 0.15f * h}, "Back", emptyButton)) goTo(kModeReady);
}

void StartScript::drawRhythmScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  const Rect chordName{0, 0, 0.17f * w, 0.15f * h};
  const Rect selectGroup{0.17f * w, 0, 0.2f * h, 0.15f * h};
  const Rect caption{0.17f * w + 0.2f * h, 0, 0.83f * w - 0.5f * h, 0.15f * h};
  const Rect editGroup{w - 0.35f * h, 0, 0.2f * h, 0.15f * h};
  const Rect back{w - 0.15f * h, 0, 0.15f * h, 0.15f * h};
  const Rect strum{w - 0.54f * h, 0, 0.18f * h, 0.15f * h};  // our own, left of "Edit Group"
  gui.label(chordName, chordNames[selectedChordId], emptyButton);
  // The chord that sounds, under the selected one's name; the top bar shows its box already.
  drawSoundingChord({0, 0.105f * h, 0.17f * w, 0.045f * h}, nullptr);
  if (gui.button(selectGroup, "Select\nGroup", emptyButton)) {
    chords->setActive(false);
    specialStrings->setActive(false);
    goTo(kModeGroupMode);
  }
  gui.label(caption, groupCaption(), menuStyle);
  std::vector<BarSpan> taken{captionSpan(gui, chordName, chordNames[selectedChordId], emptyButton),
                             controlSpan(selectGroup),
                             captionSpan(gui, caption, groupCaption(), menuStyle),
                             controlSpan(editGroup), controlSpan(back)};
  if (platform.strummer != nullptr) taken.push_back(controlSpan(strum));
  if (std::optional<Rect> room = chordBoxRoom(w, h, taken)) drawChordBox(*room);
  drawStrumButton(*this, strum);
  if (gui.button(editGroup, "Edit\nGroup", emptyButton)) {
    chords->setActive(false);
    specialStrings->setActive(false);
    selectedChordId = 0;
    selectedChordName = chordNames[0];
    goTo(kModeChordMode);
  }
  if (gui.button(back, "Back", emptyButton)) {
    firstScreen->setActive(true);
    secondScreen->setActive(true);
    chords->setActive(false);
    goTo(kModeReady);
  }
  for (int slot = 0; slot < kChordsPerGroup; ++slot) {
    float row = static_cast<float>(slot / 5);
    float column = static_cast<float>(slot % 5);
    // Each tile lies over its chord button, on whichever side the neck is drawn.
    Rect tile = besideNeck(
        *this, {(column + 0.94f) * 0.169f * w, (row + 0.9f) * 0.17f * h, 0.16f * w, 0.15f * h});
    if (gui.button(tile, chordNames[slot], menuStyle)) selectRhythmChord(*this, slot);
  }
  ShowEditFingers();
}

void StartScript::drawGroupModeScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  if (gui.button({0, 0, 0.2f * h, 0.15f * h}, "Exit", emptyButton)) exitRule();
  gui.label({0.2f * h, 0, w - 0.5f * h, 0.15f * h}, groupCaption(), menuStyle);
  if (gui.button({w - 0.2f * h, 0, 0.2f * h, 0.15f * h}, "Back", emptyButton)) {
    chords->setActive(true);
    specialStrings->setActive(true);
    goTo(kModeRhythm);
  }
  gui.setScrollbarSizes(0.08f * h, 0);
  windowMenu = {0.1f * w, 0.15f * h, 0.8f * w, 0.7f * h};
  windowMenu = gui.window(
      1, windowMenu, [this](int id) { GroupWindow(id); }, "", WindowLook::Framed);
}

}  // namespace plectrum
