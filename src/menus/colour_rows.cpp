// The colour editor's two screens and its palette window, and the look rows of the options
// window: chord button colours, text colour, backdrop and guitar skin.
#include <optional>
#include <string>

#include "appearance/colours.h"
#include "core/settings_table.h"
#include "core/start_script.h"
#include "library/stored_settings.h"
#include "menus/choice_rows.h"
#include "menus/option_rows.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

// A look row: step-down icon, the middle item, step-up icon. A click calls onStep(-1) or
// onStep(+1) at once, so the rest of the row shows the new value.
template <typename DrawMiddle, typename OnStep>
void stepRow(StartScript& s, DrawMiddle drawMiddle, OnStep onStep) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  // This click is handled before the middle item is drawn, so a step down already shows in this
  // pass.
  if (optionIconButton(s, kIconSmallDown)) onStep(-1);
  drawMiddle(0.2f * w, 0.1f * h);
  // The middle item is already drawn by now, so a step up shows in it from the next pass.
  if (optionIconButton(s, kIconSmallUp)) onStep(+1);
  gui.flexibleSpace();
  endOptionRow(s);
}

// Moves an index one step within 0..count-1; a step past either end leaves it.
void stepWithin(int& index, int step, int count) {
  // With count 4, index 3 and step +1 the index stays 3, and index 0 with step -1 stays 0. Only
  // the sign of step matters.
  if (step < 0 && index > 0) --index;
  if (step > 0 && index < count - 1) ++index;
}

// The bar that both colour screens share. hideStrip is true where "Back" leads to the group
// editor, and false where it only returns from the palette to the colour tiles.
void topBar(StartScript& s, const char* backMode, bool hideStrip) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  if (gui.button({0, 0, 0.15f * h, 0.15f * h}, "Exit", s.emptyButton)) s.exitRule();
  // The caption starts 0.2 h in and ends 0.2 h before the right edge, which leaves 0.05 h clear of
  // either button.
  gui.label({0.2f * h, 0, w - 0.4f * h, 0.15f * h}, s.groupCaption(), s.menuStyle);
  if (gui.button({w - 0.15f * h, 0, 0.15f * h, 0.15f * h}, "Back", s.emptyButton)) {
    if (hideStrip) s.specialStrings->setActive(false);
    s.goTo(backMode);
  }
}

// One palette row. A click gives colour index to the slot in currentCollorId, which the tile
// screen must have set before the palette opens.
void paletteEntry(StartScript& s, int index) {
  Gui& gui = *s.platform.gui;
  float h = screenSizeOf(s).h;
  gui.beginHorizontal();
  gui.flexibleSpace();
  markerCell(s, index == s.selectedCollorId);
  if (gui.layoutImageButton(s.chordCollors[index], &s.menuStyle, 0.25f * h, 0.1f * h)) {
    s.selectedCollorId = index;
    // Kept as decimal text, the form in which the tiles parse it and collorPrefsText joins it.
    s.collorIds[s.currentCollorId] = std::to_string(index);
    // The button object of slot n is at n + 1, so slot 0 recolours chordObjects[1].
    s.chordObjects[s.currentCollorId + 1]->setMainTexture(s.chordCollors[index]);
    // Stored at once, in the text start-up splits, so the choice outlives the run.
    s.collorPrefs = collorPrefsText(s.collorIds);
    // collorPrefs has to be rebuilt first: picking 5 for slot 0 turns a text that begins "1|1|2"
    // into "5|1|2".
    storeSetting(s, kCollorPrefsSetting);
  }
  gui.flexibleSpace();
  endOptionRow(s);
}

}  // namespace

void StartScript::CollorWindow(int) {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  // The fret grid of the chord editors keeps its scroll position in this same field.
  scrollMenuPosition = gui.beginScrollView(scrollMenuPosition);
  gui.beginVertical();
  centredTitle(*this, "Select Collor!", 0.3f * w, 0.15f * h);
  // The palette is as long as a group, so chordCollors must hold at least 25 pictures, indices 0
  // to 24.
  for (int index = 0; index < kChordsPerGroup; ++index) paletteEntry(*this, index);
  if (backAndExitRow(*this)) {
    SetCollors();
    goTo(kModeCollors);
  }
  gui.space(kOptionRowGap * h);
  gui.endVertical();
  gui.endScrollView();
}

void StartScript::ChangeBackCollors() {
  auto drawBackdrop = [this](float width, float height) {
    platform.gui->layoutImageButton(backgrounds[backgroundId], &menuStyle, width, height);
  };
  stepRow(*this, drawBackdrop, [this](int step) {
    // The field takes its new value before storeSetting, which is handed the setting but no value.
    // A step past either end stores the same index again.
    stepWithin(backgroundId, step, static_cast<int>(backgrounds.size()));
    // Indices count from 0 and the message from 1, so backgroundId 1 reads "2".
    mainMessage = "Back:\n" + std::to_string(backgroundId + 1);
    storeSetting(*this, kBackgroundIdSetting);
    screenObject->setMainTexture(backgrounds[backgroundId]);
  });
}

void StartScript::ChangeFontCollor() {
  auto drawText = [this](float width, float height) {
    platform.gui->layoutButton("Font Collor", menuStyle, width, height);
  };
  stepRow(*this, drawText, [this](int step) {
    stepWithin(fontCollorId, step, kFontColourCount);
    mainMessage = "Collor:\n" + std::to_string(fontCollorId + 1);
    storeSetting(*this, kFontCollorIdSetting);
    SetFontsCollor();
  });
}

void StartScript::ChangeGuitarSkin() {
  auto drawText = [this](float width, float height) {
    platform.gui->layoutButton("Guitar Skin", menuStyle, width, height);
  };
  stepRow(*this, drawText, [this](int step) {
    stepWithin(guitarSkinId, step, static_cast<int>(guitarSkins.size()));
    mainMessage = "Guitar\n" + std::to_string(guitarSkinId + 1);
    storeSetting(*this, kGuitarSkinIdSetting);
    // side and headBack take the new skin at the next start.
    for (SceneObject* part : {body, nut, head, fretboard}) {
      part->setMainTexture(guitarSkins[guitarSkinId]);
    }
  });
}

void StartScript::ResetDefaultCollors() {
  // Draws the button in every pass; the reset below runs only in the pass that reports a click.
  if (!centredButtonRow(*this, "Reset Collors!", 0.3f)) return;
  fontCollorId = 0;
  storeSetting(*this, kFontCollorIdSetting);
  SetFontsCollor();
  backgroundId = 0;
  storeSetting(*this, kBackgroundIdSetting);
  screenObject->setMainTexture(backgrounds[0]);
  mainMessage = "Reset";
}

void StartScript::drawCollorsScreen() {
  auto [w, h] = screenSizeOf(*this);
  topBar(*this, kModeChordMode, true);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      int slot = 5 * row + column;
      // Slot 7 is row 1, column 2, so its tile starts at 0.41 w, 0.301 h. Row 0 starts at 0.161 h,
      // just below the bar.
      Rect tile{(column + 0.05f) * 0.2f * w, (row + 1.15f) * 0.14f * h, 0.18f * w, 0.12f * h};
      std::optional<int> colour = slotColour(*this, slot);
      // A slot without a colour gets no picture, but its button is still drawn and can be clicked
      // to choose one.
      if (colour) platform.gui->drawTexture(tile, chordCollors[*colour]);
      if (platform.gui->button(tile, chordNames[slot], menuStyle)) {
        currentCollorId = slot;
        // -1 matches no palette row, so a slot without a colour opens the palette with nothing
        // marked.
        selectedCollorId = colour.value_or(-1);
        goTo(kModeEditCollor);
      }
    }
  }
}

void StartScript::drawEditCollorScreen() {
  auto [w, h] = screenSizeOf(*this);
  topBar(*this, kModeCollors, false);
  platform.gui->setScrollbarSizes(0.08f * h, 0.0f);
  // Set afresh in each pass because the chord editors place the same windowMenu elsewhere.
  windowMenu = {0.1f * w, 0.15f * h, 0.8f * w, 0.7f * h};
  windowMenu = platform.gui->window(
      1, windowMenu, [this](int id) { CollorWindow(id); }, "", WindowLook::Framed);
}

}  // namespace plectrum
