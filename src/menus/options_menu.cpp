// The options window: lead or rhythm guitar, two-hands mode, the volume envelope and the reset
// rows, with the scale, tuning and look rows in their places. Every row acts in the pass in which
// its button is clicked, stores the changed setting at once and reports it in mainMessage.
#include <string>

#include "core/capo.h"
#include "core/settings_table.h"
#include "core/start_script.h"
#include "core/stored_value_guards.h"
#include "menus/option_rows.h"
#include "menus/switch_row.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

constexpr float kLargeStep = 0.1f;
constexpr float kSmallStep = 0.01f;

// ---- Navigation and guitar mode ----

void navigationRow(StartScript& s) {
  Gui& gui = *s.platform.gui;
  float size = 0.15f * screenSizeOf(s).h;
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (gui.layoutButton("Back", s.emptyButton, size, size)) {
    s.mainMessage = "Ready";
    s.goTo(kModeReady);
  }
  gui.flexibleSpace();
  if (gui.layoutButton("Exit", s.emptyButton, size, size)) s.exitRule();
  gui.flexibleSpace();
  gui.endHorizontal();
}

void centredCaptionRow(StartScript& s, const std::string& text) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  optionCaption(s, text, 0.15f * w, 0.15f * h);
  gui.flexibleSpace();
  gui.endHorizontal();
}

// Rhythm guitar: the chord panel and the strip, with the current group's chords fresh from the
// library (unsaved edits of the working copy are dropped) and slot 0 selected.
void chooseRhythmGuitar(StartScript& s) {
  s.firstScreen->setActive(false);
  s.secondScreen->setActive(false);
  s.chords->setActive(true);
  s.twoHands = "yes";
  s.specialStrings->setActive(true);
  s.loadGroupChords();
  s.selectedChordId = 0;
  s.currentChordStrings.assign(s.chordNoteIds[0].begin(), s.chordNoteIds[0].end());
  s.mainMessage = "Rh.\nGuitar";
  s.goTo(kModeRhythm);
}

void guitarModeRow(StartScript& s) {
  Gui& gui = *s.platform.gui;
  float h = screenSizeOf(s).h;
  // Each mark reads the mode as it is when the mark is drawn: after a click on Rhythm in this
  // pass the right mark already applies.
  gui.beginHorizontal();
  gui.flexibleSpace();
  optionMark(s, s.mainMode != kModeRhythm, 0.15f * h);
  gui.flexibleSpace();
  if (gui.layoutImageButton(s.guitarModeSolo, nullptr, 0.3f * h, 0.25f * h)) {
    s.mainMessage = "Lead\nGuitar";
    s.goTo(kModeReady);
  }
  gui.flexibleSpace();
  if (gui.layoutImageButton(s.guitarModoRhythm, nullptr, 0.3f * h, 0.25f * h)) {
    chooseRhythmGuitar(s);
  }
  gui.flexibleSpace();
  optionMark(s, s.mainMode == kModeRhythm, 0.15f * h);
  gui.flexibleSpace();
  gui.endHorizontal();
}

// ---- Envelope rows ----

// One envelope setting and its texts; its bounds are those its stored value is guarded with.
struct EnvelopeRow {
  const StoredSetting* setting;
  const char* captionPrefix;
  const char* messagePrefix;
};

constexpr EnvelopeRow kStartAttackRow{&kStartAttackVolumeSetting, "Start Attack = ", "Start\n"};
constexpr EnvelopeRow kAttackStepRow{&kVolumeAttackStepSetting, "Attack Step = ", "Step\n"};
constexpr EnvelopeRow kReleaseStepRow{&kVolumeReleaseStepSetting, "Release Step = ", "Step\n"};

float& envelopeValue(StartScript& s, const EnvelopeRow& row) {
  return s.*std::get<float StartScript::*>(row.setting->field);
}

// Shown to the user truncated toward zero: 0.79999995 is 79.
int percentOf(float value) {
  return static_cast<int>(value * 100.0f);
}

void stepEnvelope(StartScript& s, const EnvelopeRow& row, float step) {
  float& value = envelopeValue(s, row);
  const SettingGuard& bounds = row.setting->guard;
  if (step < 0.0f) {
    if (value > 0.0f) value += step;
    if (value < bounds.low) value = bounds.low;
  } else {
    if (value < 1.0f) value += step;
    if (value > bounds.high) value = bounds.high;
  }
  s.mainMessage = row.messagePrefix + std::to_string(percentOf(value)) + (step < 0 ? "" : " %");
  storeSetting(s, *row.setting);
}

void envelopeRow(StartScript& s, const EnvelopeRow& row) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(s, kIconLargeDown)) stepEnvelope(s, row, -kLargeStep);
  if (optionIconButton(s, kIconSmallDown)) stepEnvelope(s, row, -kSmallStep);
  optionCaption(s, row.captionPrefix + std::to_string(percentOf(envelopeValue(s, row))) + " %",
                0.25f * w, 0.1f * h);
  if (optionIconButton(s, kIconSmallUp)) stepEnvelope(s, row, kSmallStep);
  if (optionIconButton(s, kIconLargeUp)) stepEnvelope(s, row, kLargeStep);
  gui.flexibleSpace();
  endOptionRow(s);
}

// Reads an envelope value back from the store, keeping the current one when the key is absent
// or holds a value outside the setting's bounds.
void restoreEnvelope(StartScript& s, const EnvelopeRow& row) {
  float& value = envelopeValue(s, row);
  const SettingGuard& bounds = row.setting->guard;
  value = withinOrDefault(s.platform.prefs->getFloat(row.setting->key, value), bounds.low,
                          bounds.high, value);
}

// ---- The two switches ----

void applyTwoHands(StartScript& s) {
  bool on = s.twoHands == "yes";
  if (on) {
    for (int k = 1; k <= 6; ++k) s.specialId[k] = soundingOpenNote(s, k);
  }
  s.specialStrings->setActive(on);
}

// Over the rhythm screen the mark stays beside "Off", whatever is stored.
bool twoHandsShownOn(const StartScript& s) {
  return s.mainMode != kModeRhythm && s.twoHands == "yes";
}

void applyAttackMode(StartScript& s) {
  if (s.useAttackMode == "yes") {
    for (const EnvelopeRow* row : {&kStartAttackRow, &kAttackStepRow, &kReleaseStepRow}) {
      restoreEnvelope(s, *row);
    }
    return;
  }
  // Near-instant attack and release while the mode is off; the store keeps the shaped values.
  s.startAttackVolume = 0.99f;
  s.volumeAttackStep = 0.01f;
  s.volumeReleaseStep = 0.01f;
}

constexpr SwitchRow kTwoHandsRow{
    &kTwoHandsSetting, "Two Hands Mode", "One\nHand", "Two\nHands", applyTwoHands, 0.15f, true,
    twoHandsShownOn};

// The one switch without marks.
constexpr SwitchRow kAttackModeRow{&kUseAttackModeSetting,
                                   "Attack / Release Mode",
                                   "Mode\nOff",
                                   "Mode\nOn",
                                   applyAttackMode,
                                   0.25f,
                                   false};

}  // namespace

void StartScript::GlobalMenuWindow(int) {
  Gui& gui = *platform.gui;
  float gap = kOptionRowGap * screenSizeOf(*this).h;
  scrollMenuPosition = gui.beginScrollView(scrollMenuPosition);
  navigationRow(*this);
  gui.space(gap);
  centredCaptionRow(*this, "Lead Guitar / Rhythm Guitar\n" + std::string(52, '-'));
  guitarModeRow(*this);
  gui.space(gap);
  centredCaptionRow(*this, "OPTIONS\n" + std::string(18, '-'));
  ChangeNumOfHands();
  ChangeGuitarScale();
  ShowScaleButtons();
  OnOffAttackMode();
  if (useAttackMode == "yes") {
    ChangeStartAttack();
    ChangeAttackStep();
    ChangeReleaseStep();
  }
  ResetAttackAndRelease();
  ChangeNoteId();
  ChangeStartString1();
  ChangeStartString2();
  ChangeStartString3();
  ChangeStartString4();
  ChangeStartString5();
  ChangeStartString6();
  ResetAllStrings();
  ChangeBackCollors();
  ChangeFontCollor();
  ChangeGuitarSkin();
  ResetDefaultCollors();
  ResetAllGroups();
  TuningPresetRow();
  drawRightHandRows();
  ChangeGuitar();
  RecordWhatYouPlay();
  drawPlayerOptionRows();
  MidiRows();
  SoundOutputRow();
  gui.space(gap);
  navigationRow(*this);
  gui.endScrollView();
}

void StartScript::ChangeNumOfHands() {
  switchRow(*this, kTwoHandsRow);
}

void StartScript::OnOffAttackMode() {
  switchRow(*this, kAttackModeRow);
}

void StartScript::ChangeStartAttack() {
  envelopeRow(*this, kStartAttackRow);
}
void StartScript::ChangeAttackStep() {
  envelopeRow(*this, kAttackStepRow);
}
void StartScript::ChangeReleaseStep() {
  envelopeRow(*this, kReleaseStepRow);
}

void StartScript::ResetAttackAndRelease() {
  if (!centredButtonRow(*this, "Reset Attack & Release!", 0.4f)) return;
  startAttackVolume = kDefaultStartAttackVolume;
  volumeAttackStep = kDefaultVolumeAttackStep;
  // The reset deliberately restores a faster release than start-up's default for an empty store
  // (0.02): the value the controller is built with (0.05).
  volumeReleaseStep = kInitialVolumeReleaseStep;
  useAttackMode = "yes";
  for (const StoredSetting* setting : {&kStartAttackVolumeSetting, &kVolumeAttackStepSetting,
                                       &kVolumeReleaseStepSetting, &kUseAttackModeSetting}) {
    storeSetting(*this, *setting);
  }
  mainMessage = "Reset";
}

void StartScript::ResetAllGroups() {
  // The confirmation screen decides; entering it is not an ad step.
  if (centredButtonRow(*this, "Reset All Groups!", 0.3f)) mainMode = kModeResetAll;
}

}  // namespace plectrum
