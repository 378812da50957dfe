// The options window: lead or rhythm guitar, two-hands mode, the volume envelope, the start
// note and the tuning of each string, and the reset rows. Every row acts in the pass in which
// its button is clicked, stores the changed setting at once and reports it in mainMessage.
#include <string>
#include <vector>

#include "core/start_script.h"
#include "core/stored_value_guards.h"
#include "fretboard/note_model.h"
#include "library/stored_settings.h"

namespace plectrum {

namespace {

constexpr float kRowGap = 0.02f;  // x H below every row
constexpr float kLargeStep = 0.1f;
constexpr float kSmallStep = 0.01f;
constexpr int kIconSmallDown = 1;
constexpr int kIconSmallUp = 2;
constexpr int kIconLargeDown = 3;
constexpr int kIconLargeUp = 4;
constexpr int kIconNoteDown = 8;
constexpr int kIconNoteUp = 9;
constexpr int kIconMark = 20;

float widthOf(const StartScript& s) {
  return static_cast<float>(s.screenWidth);
}
float heightOf(const StartScript& s) {
  return static_cast<float>(s.screenHeight);
}
Gui& guiOf(StartScript& s) {
  return *s.platform.gui;
}

void endRow(StartScript& s) {
  guiOf(s).endHorizontal();
  guiOf(s).space(kRowGap * heightOf(s));
}

// A caption is a button whose click does nothing.
void caption(StartScript& s, const std::string& text, float width, float height) {
  guiOf(s).layoutButton(text, s.menuStyle, width, height);
}

// The selection mark where it applies, an empty caption of the same size elsewhere.
void mark(StartScript& s, bool applies, float size) {
  if (applies) {
    guiOf(s).layoutImageButton(s.AllTextute[kIconMark], &s.menuStyle, size, size);
  } else {
    caption(s, "", size, size);
  }
}

bool iconButton(StartScript& s, int icon) {
  return guiOf(s).layoutImageButton(s.AllTextute[icon], &s.menuStyle, 0.1f * widthOf(s),
                                    0.1f * heightOf(s));
}

// A row holding one text button between flexible spaces; true when it is clicked.
bool centredButtonRow(StartScript& s, const std::string& text, float widthShare) {
  Gui& gui = guiOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  bool clicked = gui.layoutButton(text, s.emptyButton, widthShare * widthOf(s), 0.1f * heightOf(s));
  gui.flexibleSpace();
  endRow(s);
  return clicked;
}

// ---- Navigation and guitar mode ----

void navigationRow(StartScript& s) {
  Gui& gui = guiOf(s);
  float size = 0.15f * heightOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (gui.layoutButton("Back", s.emptyButton, size, size)) {
    s.mainMessage = "Ready";
    s.goTo("ready");
  }
  gui.flexibleSpace();
  if (gui.layoutButton("Exit", s.emptyButton, size, size)) s.exitRule();
  gui.flexibleSpace();
  gui.endHorizontal();
}

void centredCaptionRow(StartScript& s, const std::string& text) {
  Gui& gui = guiOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  caption(s, text, 0.15f * widthOf(s), 0.15f * heightOf(s));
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
  s.goTo("rhythm");
}

void guitarModeRow(StartScript& s) {
  Gui& gui = guiOf(s);
  float h = heightOf(s);
  bool rhythm = s.mainMode == "rhythm";
  gui.beginHorizontal();
  gui.flexibleSpace();
  mark(s, !rhythm, 0.15f * h);
  gui.flexibleSpace();
  if (gui.layoutImageButton(s.guitarModeSolo, nullptr, 0.3f * h, 0.25f * h)) {
    s.mainMessage = "Lead\nGuitar";
    s.goTo("ready");
  }
  gui.flexibleSpace();
  if (gui.layoutImageButton(s.guitarModoRhythm, nullptr, 0.3f * h, 0.25f * h)) {
    chooseRhythmGuitar(s);
  }
  gui.flexibleSpace();
  mark(s, rhythm, 0.15f * h);
  gui.flexibleSpace();
  gui.endHorizontal();
}

// ---- Envelope rows ----

// One envelope setting: its field, its key, its texts and its bounds.
struct EnvelopeRow {
  float StartScript::*field;
  const char* key;
  const char* captionPrefix;
  const char* messagePrefix;
  float lowest;
  float highest;
};

constexpr EnvelopeRow kStartAttackRow{
    &StartScript::startAttackVolume, "startAttackVolume", "Start Attack = ", "Start\n", 0.0f, 1.0f};
constexpr EnvelopeRow kAttackStepRow{
    &StartScript::volumeAttackStep, "volumeAttackStep", "Attack Step = ", "Step\n", 0.01f, 0.99f};
constexpr EnvelopeRow kReleaseStepRow{&StartScript::volumeReleaseStep,
                                      "volumeReleaseStep",
                                      "Release Step = ",
                                      "Step\n",
                                      0.01f,
                                      0.99f};

// Shown to the user truncated toward zero: 0.79999995 is 79.
int percentOf(float value) {
  return static_cast<int>(value * 100.0f);
}

void stepEnvelope(StartScript& s, const EnvelopeRow& row, float step) {
  float& value = s.*row.field;
  if (step < 0.0f) {
    if (value > 0.0f) value += step;
    if (value < row.lowest) value = row.lowest;
  } else {
    if (value < 1.0f) value += step;
    if (value > row.highest) value = row.highest;
  }
  s.mainMessage = row.messagePrefix + std::to_string(percentOf(value)) + (step < 0 ? "" : " %");
  s.platform.prefs->setFloat(row.key, value);
}

void envelopeRow(StartScript& s, const EnvelopeRow& row) {
  Gui& gui = guiOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (iconButton(s, kIconLargeDown)) stepEnvelope(s, row, -kLargeStep);
  if (iconButton(s, kIconSmallDown)) stepEnvelope(s, row, -kSmallStep);
  caption(s, row.captionPrefix + std::to_string(percentOf(s.*row.field)) + " %", 0.25f * widthOf(s),
          0.1f * heightOf(s));
  if (iconButton(s, kIconSmallUp)) stepEnvelope(s, row, kSmallStep);
  if (iconButton(s, kIconLargeUp)) stepEnvelope(s, row, kLargeStep);
  gui.flexibleSpace();
  endRow(s);
}

// Reads an envelope value back from the store, keeping the current one when the key is absent
// or holds a value outside the setting's bounds.
void restoreEnvelope(StartScript& s, const EnvelopeRow& row) {
  float& value = s.*row.field;
  value =
      withinOrDefault(s.platform.prefs->getFloat(row.key, value), row.lowest, row.highest, value);
}

// ---- Tuning rows ----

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
// value + otherTerm on the given string's voices.
struct TuningRow {
  int& value;
  int otherTerm;
  const std::vector<SceneObject*>& voices;
  std::string key;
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
  s.platform.prefs->setInt(row.key, row.value);
  s.mainMessage = "Note\n" + shownNote(s, row);
}

// A pass reports at most one click, so the limits computed before the row stay valid for it.
void tuningRow(StartScript& s, const TuningRow& row) {
  Gui& gui = guiOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (iconButton(s, kIconNoteDown)) stepTuning(s, row, -1, row.canLower);
  caption(s, row.captionPrefix + shownNote(s, row), 0.25f * widthOf(s), 0.1f * heightOf(s));
  if (iconButton(s, kIconNoteUp)) stepTuning(s, row, +1, row.canRaise);
  gui.flexibleSpace();
  endRow(s);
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
  tuningRow(s, {s.startString[k], s.firstNoteId, s.voicesOf(k), "startString" + number,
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

void StartScript::GlobalMenuWindow(int) {
  Gui& gui = *platform.gui;
  float gap = kRowGap * heightOf(*this);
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
  gui.space(gap);
  navigationRow(*this);
  gui.endScrollView();
}

void StartScript::ChangeNumOfHands() {
  Gui& gui = *platform.gui;
  float w = widthOf(*this);
  float h = heightOf(*this);
  bool rhythm = mainMode == "rhythm";
  gui.beginHorizontal();
  gui.flexibleSpace();
  mark(*this, rhythm || twoHands == "no", 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("Off", emptyButton, 0.1f * w, 0.1f * h)) {
    twoHands = "no";
    platform.prefs->setString("twoHands", "no");
    specialStrings->setActive(false);
    mainMessage = "One\nHand";
  }
  gui.flexibleSpace();
  caption(*this, "Two Hands Mode", 0.15f * w, 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("On", emptyButton, 0.1f * w, 0.1f * h)) {
    twoHands = "yes";
    platform.prefs->setString("twoHands", "yes");
    for (int k = 1; k <= 6; ++k) specialId[k] = firstNoteId + startString[k];
    specialStrings->setActive(true);
    mainMessage = "Two\nHands";
  }
  gui.flexibleSpace();
  mark(*this, !rhythm && twoHands == "yes", 0.1f * h);
  gui.flexibleSpace();
  endRow(*this);
}

void StartScript::OnOffAttackMode() {
  Gui& gui = *platform.gui;
  float w = widthOf(*this);
  float h = heightOf(*this);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (gui.layoutButton("Off", emptyButton, 0.1f * w, 0.1f * h)) {
    useAttackMode = "no";
    platform.prefs->setString("useAttackMode", "no");
    // Near-instant attack and release while the mode is off; the store keeps the shaped values.
    startAttackVolume = 0.99f;
    volumeAttackStep = 0.01f;
    volumeReleaseStep = 0.01f;
    mainMessage = "Mode\nOff";
  }
  gui.flexibleSpace();
  caption(*this, "Attack / Release Mode", 0.25f * w, 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("On", emptyButton, 0.1f * w, 0.1f * h)) {
    useAttackMode = "yes";
    platform.prefs->setString("useAttackMode", "yes");
    for (const EnvelopeRow* row : {&kStartAttackRow, &kAttackStepRow, &kReleaseStepRow}) {
      restoreEnvelope(*this, *row);
    }
    mainMessage = "Mode\nOn";
  }
  gui.flexibleSpace();
  endRow(*this);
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
  PreferenceStore& prefs = *platform.prefs;
  startAttackVolume = 0.9f;
  prefs.setFloat("startAttackVolume", startAttackVolume);
  volumeAttackStep = 0.1f;
  prefs.setFloat("volumeAttackStep", volumeAttackStep);
  volumeReleaseStep = 0.05f;
  prefs.setFloat("volumeReleaseStep", volumeReleaseStep);
  useAttackMode = "yes";
  prefs.setString("useAttackMode", useAttackMode);
  mainMessage = "Reset";
}

void StartScript::ChangeNoteId() {
  tuningRow(*this, {firstNoteId, guitarNoteCorrection[1], string1, "firstNoteId",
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
  PreferenceStore& prefs = *platform.prefs;
  startString.assign(kDefaultStringOffsets.begin(), kDefaultStringOffsets.end());
  for (int k = 1; k <= 6; ++k) prefs.setInt("startString" + std::to_string(k), startString[k]);
  firstNoteId = kDefaultFirstNoteId;
  prefs.setInt("firstNoteId", firstNoteId);
  mainMessage = "Reset";
}

void StartScript::ResetAllGroups() {
  // The confirmation screen decides; entering it is not an ad step.
  if (centredButtonRow(*this, "Reset All Groups!", 0.3f)) mainMode = "resetAll";
}

}  // namespace plectrum
