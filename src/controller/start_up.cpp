// StartUp: reads every stored setting back, creates the working tables, lays the user's saved
// chords over the built-in library and leaves the controller in the intro mode "demo".
#include <cmath>

#include "core/capo.h"
#include "core/note_names.h"
#include "core/settings_table.h"
#include "core/start_script.h"
#include "core/stored_value_guards.h"
#include "library/stored_settings.h"
#include "platform/default_tuning.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

// Every pointer in the list must be set, since each part is dereferenced without a check.
void setTextures(std::initializer_list<SceneObject*> parts, Texture texture) {
  for (SceneObject* part : parts) part->setMainTexture(texture);
}

// Sets what the four GUI styles share, centred bold text, and takes the rest as arguments. The
// text colour is left alone here; StartUp calls SetFontsCollor once the styles are set up.
void setUpStyle(GuiStyle& style, Font font, int fontSize, bool wordWrap) {
  style.font = font;
  style.fontSize = fontSize;
  style.alignment = TextAnchor::MiddleCenter;
  style.fontStyle = FontStyle::Bold;
  style.wordWrap = wordWrap;
}

}  // namespace

// The platform services, the scene objects and dataScript must be in place beforehand, as they are
// dereferenced unchecked. The order matters throughout: a field whose default is its value before
// reading must be filled first, and a setting must be read before the step that uses it.
void StartScript::StartUp() {
  PreferenceStore& prefs = *platform.prefs;
  Application& app = *platform.application;

  // Screen and layout.
  app.setRunInBackground(true);
  screenWidth = app.screenWidth();
  screenHeight = app.screenHeight();
  app.setResolution(screenWidth, screenHeight, true, 60);
  SetResolution(screenObject, screenWidth * 0.5f, screenHeight * 0.5f, 18.0f,
                static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  guitarScale = screenObject->localScale().x;  // the scale that fits, unless one is stored
  loadSetting(*this, kGuitarScaleSetting);
  mainCamera->setLocalPosition(guitar->localPosition() + Vec3{-1, 0, -10});
  SetGuitarScale(0);
  mainCamera->setLocalPosition(guitar->localPosition() + Vec3{-1, 0, -10});

  // Ads.
  platform.ads->initialize([] {});
  RequestInterstitial();

  miniGuitar->setLocalScale(screenObject->localScale());
  chords->setLocalScale(screenObject->localScale());
  chords->setActive(false);
  specialStrings->setActive(false);

  // Look.
  loadSetting(*this, kBackgroundIdSetting);
  screenObject->setMainTexture(backgrounds[backgroundId]);
  loadSetting(*this, kFontCollorIdSetting);
  loadSetting(*this, kGuitarSkinIdSetting);
  setTextures({body, nut, head, side, headBack, fretboard}, guitarSkins[guitarSkinId]);
  // This setting accepts every stored text, so anything other than "yes" hides both size buttons.
  loadSetting(*this, kShowHideButtonsSetting);
  if (showHideButtons != "yes") {
    smallerGuitar->setActive(false);
    biggerGuitar->setActive(false);
  }

  // Envelope and hands.
  for (const StoredSetting* setting :
       {&kStartAttackVolumeSetting, &kVolumeAttackStepSetting, &kVolumeReleaseStepSetting,
        &kUseAttackModeSetting, &kTwoHandsSetting}) {
    loadSetting(*this, *setting);
  }
  restoreGuitar();

  specialStrings->setLocalScale(screenObject->localScale());
  secondScreen->setActive(false);
  guitar->setLocalScale(scaled(screenObject->localScale(), Vec3{scaleId, scaleId, scaleId}));

  // Library and tuning.
  dataScript->DefaultData();
  // Leaves numOfNotesByString notes above the highest first note, so that a string starting there
  // still ends on the last note id.
  maxFirstNoteId = numOfNotes - 1 - numOfNotesByString;
  loadSetting(*this, kFirstNoteIdSetting);
  // The standard tuning has to be in the list before the read: loadSetting writes into existing
  // elements and keeps the old value of a string that has no stored key.
  startString.assign(kDefaultStringOffsets.begin(), kDefaultStringOffsets.end());
  // Stays at the standard offsets when another tuning is stored; behindCapo subtracts it from a
  // collider's number to get the fret.
  guitarNoteCorrection.assign(kDefaultStringOffsets.begin(), kDefaultStringOffsets.end());
  loadSetting(*this, kStartStringSetting);
  // The first note and the string offsets pass their own reads unchecked, because they are judged
  // together once all are known.
  guardTuning(firstNoteId, startString);
  loadPlayerSettings();
  loadRightHand();
  allNote = buildNoteNames(numOfNotes);
  specialId.assign(kStringSlots, 0);
  // Needs the guarded tuning and the capo fret from loadPlayerSettings: first note 16, offset 5
  // and capo 2 would give 23.
  for (int s = 1; s <= 6; ++s) specialId[s] = soundingOpenNote(*this, s);

  mergeStoredLibrary(prefs, *dataScript);

  // Current group.
  selectedChordId = 0;
  chordNames.assign(kChordsPerGroup, "");
  chordNoteIds.assign(kChordsPerGroup, ChordRow{});
  loadSetting(*this, kGroupIdSetting);
  loadCurrentGroup();

  // Chord button colours.
  loadSetting(*this, kCollorPrefsSetting);
  // The colour text was read as it stood, so its pieces are checked here against the number of
  // chord colours.
  collorIds = guardCollorIds(collorPrefs, static_cast<int>(chordCollors.size()));
  SetCollors();

  // Play tables.
  currentChordStrings.assign(kStringCount, 0);
  fingerKeys.assign(kFingerSlots, -1);
  stringKeys.assign(kFingerSlots, 0);
  // The empty braces zero all the string columns in each note's row.
  stopIds.assign(numOfNotes, {});
  startIds.assign(numOfNotes, {});

  // Styles.
  int fontSize = static_cast<int>(screenHeight * 0.04f);
  setUpStyle(menuStyle, mainFont, fontSize, false);
  setUpStyle(emptyButton, mainFont, fontSize, true);
  setUpStyle(specialButton, mainFont, fontSize, false);
  setUpStyle(inputStyle, mainFont, fontSize, false);
  SetFontsCollor();

  mainMessage = "Ready";
  mainMode = kModeDemo;
}

}  // namespace plectrum
