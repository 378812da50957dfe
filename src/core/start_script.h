// StartScript: the one controller that holds all run-time state of the guitar. The platform
// drives it through its face (controller/controller.h), which calls StartUp once, then
// ProcessInput per frame, FixedTick per fixed step and DrawMenus per GUI pass, all on the main
// thread. This header is the index of the program's state, section by section; each section's
// routines are defined in the folder of the subsystem that owns them. Part of the state is
// inherited: the scene and the run's choices the platform hands over once
// (platform/scene_handles.h), and the play the platform is shown (platform/shown_play.h); each
// section says which fields live there.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/envelope_defaults.h"
#include "library/chord_naming.h"
#include "library/data_script.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/scene_handles.h"
#include "platform/shown_play.h"
#include "platform/strummer.h"

namespace plectrum {

inline constexpr int kFingerSlots = 10;
inline constexpr int kStringSlots = 7;  // indexed by string number 1..6; 0 is not a string
inline constexpr int kConfirmationMarkPasses = 50;  // after a save or the factory reset
inline constexpr int kFontColourCount = 8;          // the text colours, numbered by fontCollorId

// One row per note id, one column per string number (column 0 unused).
using VoiceMarks = std::vector<std::array<float, kStringSlots>>;

class StartScript : public SceneHandles, public RunChoices, public ShownPlay {
 public:
  explicit StartScript(Platform platform);

  // ---- Entry points (controller, input, fretboard, menus) ----
  void StartUp();
  void ProcessInput();
  void FixedTick();
  void DrawMenus();

  // ---- The current group and the factory reset (src/menus/current_group.cpp) ----
  void DefaultData();
  void loadCurrentGroup();  // groupName and the chords of group groupId
  void loadGroupChords();   // the chords of group groupId only

  // ---- Fretboard: playback, envelope, intro, fingering display (src/fretboard) ----
  void StartPlayNote(int noteId, int stringId, const std::string& tag);
  void StopPlayNote(int noteId, int stringId);
  void ShowFingersLeft();
  void ShowEditFingers();

  // ---- Appearance: layout, scale, scroller, colours (src/appearance) ----
  void SetResolution(SceneObject* newObject, float centerX, float centerY, float centerZ,
                     float newWidth, float newHeight);
  void SetGuitarScale(float scalePlus);
  void SetScreenPositions();
  void fitNewScreenSize();  // after the window took a new size: lays the scene out for it
  void SetCollors();
  void SetFontsCollor();
  void SetOneFontColor(GuiStyle& oneStyle);

  // ---- Menus: screens, choice windows, group editor, options (src/menus) ----
  // One routine per screen, called by DrawMenus for the current mode.
  void drawExitScreen();
  void drawReadyScreen();
  void drawOptionsScreen();
  void drawRhythmScreen();
  void drawGroupModeScreen();
  void drawChordModeScreen();
  void drawEditChordScreen();
  void drawChooseChordScreen();
  void drawResetAllScreen();
  void drawContinueScreen();
  void drawConfirmationMark();
  void showConfirmationMark() { showMessageId = kConfirmationMarkPasses; }
  void drawCollorsScreen();
  void drawEditCollorScreen();
  void CollorWindow(int id);
  // Conventions shared by every screen.
  void goTo(const std::string& mode);  // the ad step: set the mode, then ShowAdMob
  void exitRule();                     // remember the mode, then show the exit confirmation
  std::string groupCaption() const;    // "Group: 1. Standard"
  void GroupWindow(int id);
  void ChooseWindow(int id);
  void ChordsWindow(int id);
  void GlobalMenuWindow(int id);
  void ChangeNumOfHands();
  void ChangeGuitarScale();
  void ShowScaleButtons();
  void OnOffAttackMode();
  void ChangeStartAttack();
  void ChangeAttackStep();
  void ChangeReleaseStep();
  void ResetAttackAndRelease();
  void ChangeNoteId();
  void ChangeStartString1();
  void ChangeStartString2();
  void ChangeStartString3();
  void ChangeStartString4();
  void ChangeStartString5();
  void ChangeStartString6();
  void ResetAllStrings();
  void ChangeBackCollors();
  void ChangeFontCollor();
  void ChangeGuitarSkin();
  void ResetDefaultCollors();
  void ResetAllGroups();
  // Rows of our own, after the others: the choice of guitar and the recording.
  void ChangeGuitar();
  void RecordWhatYouPlay();
  void SoundOutputRow();   // after the MIDI rows, where the sound goes through JACK
  void restoreGuitar();    // start-up: the stored guitar choice, to the platform's sound
  void toggleRecording();  // the record row, and the desktop's own record controls
  void MidiRows();         // MIDI ports in and out, and which channel each string has

  // ---- Player settings of our own: capo, left-handed neck, chord boxes (ShownPlay) ----
  void loadPlayerSettings();    // src/controller, at start-up
  void drawPlayerOptionRows();  // src/menus, the last rows of the options window
  void placeCapo(int fret);     // src/fretboard
  void showCapo();
  void drawChordBox(Rect rect);  // the current chord, while chord boxes are on
  void applyHandedness();        // src/appearance: the view for the player's hand
  void releasePalm();            // src/input: the palm off the strings, as after a mode change

  // ---- The right hand of our own: strum patterns at a tempo, a chosen chord heard, tuning
  // presets (src/input/right_hand.cpp, src/menus/right_hand_rows.cpp) ----
  void loadRightHand();      // src/input, at start-up
  void toggleStrumming();    // the rhythm screen's button: the pattern starts or stops
  void keepPatternInStep();  // every GUI pass: the pattern follows the chord, ends off its screen
  void hearChord(const ChordRow& row);  // one soft strum of a chord just chosen or changed
  void followMidiChord();    // every GUI pass: a chord newly held on MIDI input is strummed
  void drawRightHandRows();  // src/menus, after the player's rows
  void TuningPresetRow();    // src/menus, the first of the rows of our own
  // src/menus: the name of the chord that sounds, and its box where boxRect is given.
  void drawSoundingChord(Rect nameRect, const Rect* boxRect);

  // ---- Ads: pacing of interstitials (src/ads) ----
  void RequestInterstitial();
  void ShowAdMob();
  void AdPossibilityTimer();

  // ---- What the platform passes on and asks between turns, through the face ----
  // The notes MIDI input sounds per string 1..6 (-1: none), and the strings whose note is newly
  // struck, which the status line names as a click on the neck does (src/fretboard).
  void showMidiNotes(const std::array<int, kStringSlots>& notes,
                     const std::array<bool, kStringSlots>& struck);
  void holdMidiChord(const std::vector<int>& noteIds);  // src/input: held on MIDI input now
  bool fixedStepsWanted() const;  // src/fretboard: the intro, an envelope or vibrato under way
  bool animating() const;         // src/input: the intro, or the phone's sweep still releasing
  bool confirmationMarkPending() const { return showMessageId > 0; }  // passes left to count
  bool confirmationMarkShows() const;       // src/menus: pending, and the Save is in the store
  OpenStrings soundingOpenStrings() const;  // src/core
  Envelope envelopeInForce() const;         // src/core

  // ======== State ========

  // Platform services.
  Platform platform;

  // Scene references: the scene in SceneHandles, and the chord library, supplied before StartUp.
  DataScript* dataScript = nullptr;

  // Mode and messages (mainMode and mainMessage: ShownPlay).
  std::string oldMainMode;
  int showMessageId = 0;

  // Screen, layout and view (screenWidth, screenHeight, guitarScale: ShownPlay).
  float miniScreenPos = 400.0f;
  float lastMiniScreenPos = 400.0f;
  float demoId = -100.0f;
  float scaleId = 1.01f;
  Rect windowMenu{0, 0, 100, 100};
  Rect windowChoose{0, 0, 100, 100};
  Vec2 scrollMenuPosition;
  Vec2 scrollGroupPosition;
  Vec2 verticalMenuPosition;

  // Note model (firstNoteId: ShownPlay).
  std::vector<std::string> allNote;  // the name of each note id
  int numOfNotes = kNoteCount;
  int numOfNotesByString = 23;
  int maxFirstNoteId = 0;
  std::vector<int> startString;
  std::vector<int> guitarNoteCorrection;
  std::vector<int> specialId;
  int startNote = 16;
  static constexpr int mainNoteRight = 12;
  int lastNoteId = -1;

  // Sound state (useAttackMode, twoHands and guitarId: ShownPlay).
  std::vector<int> fingerKeys;
  std::vector<int> stringKeys;
  VoiceMarks startIds;
  VoiceMarks stopIds;
  float startAttackVolume = kDefaultStartAttackVolume;
  float volumeAttackStep = kDefaultVolumeAttackStep;
  float volumeReleaseStep = kInitialVolumeReleaseStep;
  int strikeVelocity = kDefaultVelocity;  // of the notes started now; a strum sets it
  // What moves a string's sounding note from its own pitch without a new pick
  // (src/fretboard/articulation.cpp): the note whose voice sounds (-1: none moved), the note it
  // now sounds by legato (a slide, a hammer-on or a pull-off), and the bend and vibrato over it.
  struct StringArticulation {
    int voiceNote = -1;
    int soundingNote = -1;
    float bend = 0.0f;  // semitones
    float vibrato = 0.0f;
  };
  std::array<StringArticulation, kStringSlots> articulation{};
  // Palm mute (src/input/palm_mute.cpp): whether the notes struck now are muted by the palm.
  bool palmMuted = false;
  // Keyboard play: per string, the notes of its keys held down, in the order they went down.
  std::array<std::vector<int>, kStringSlots> heldKeyNotes{};

  // Input.
  int touchCounter = 0;
  std::string tagString;
  // A press on a string of the strip, whose strike waits for the first motion (src/input/
  // strum_velocity.h): the string, where and when the press came down, and the number of the
  // hold, by which the wait's timer knows it.
  struct HeldStrike {
    SceneObject* string = nullptr;
    Vec2 at;
    double seconds = 0.0;
    int number = 0;
  };
  int heldStrikes = 0;  // holds so far
  // The fret a press or a finger holds, for bends, legato slides and vibrato
  // (src/input/fret_hold.cpp): its string (0: none), the picked note whose voice it moves, where
  // it was pressed, the height of a string's row there, the point of the drag last taken, and
  // how far along the string it has run since it last turned back (signed).
  struct FretHold {
    int heldString = 0;
    int note = -1;
    Vec2 pressedAt;
    float rowHeight = 0.0f;
    Vec2 lastAt;
    float run = 0.0f;
  };
  // The mouse's press, played as one finger: whether it is down on the play screen, where the
  // pointer was last seen, per string the fret note the press started there (-1: none), the
  // strike it holds and the fret it holds.
  struct MouseFinger {
    bool down = false;
    Vec2 at;
    double seconds = 0.0;  // when it was at `at`
    std::array<int, kStringSlots> frets{-1, -1, -1, -1, -1, -1, -1};
    HeldStrike held;
    FretHold hold;
  };
  MouseFinger mouseFinger;
  // One finger on the screen, known by its id from the touch that began it to the one that
  // ended it: where it was last reported, and when (how fast it strums), the strike it holds
  // and the fret it holds.
  struct TouchTrail {
    bool inUse = false;
    std::int64_t fingerId = 0;
    Vec2 at;
    double seconds = 0.0;
    HeldStrike held;
    FretHold hold;
  };
  std::array<TouchTrail, kFingerSlots> touchTrails{};
  // The strip string a strum last crossed, and when: whether the next goes down or up.
  int lastStripString = 0;
  double lastStripSeconds = 0.0;

  // Chord state (groupId, chordNames and chordNoteIds: ShownPlay).
  std::string groupName;
  int selectedChordId = 0;
  std::string selectedChordName;
  std::vector<int> currentChordStrings;
  int chordsGroupId = 0;

  // The right hand (the settings: ShownPlay).
  std::string typedStrumPattern;    // the pattern field's text, applied by its "Use" button
  std::string strumPatternProblem;  // what is wrong with the pattern last refused, or empty
  StrumChord strummedChord{};       // what the running pattern was last told to strum
  ChordNamer chordNamer;            // the built-in library's names, learnt at start-up
  // The chord held on MIDI input as last seen, whether one is held, its voicing, and the lowest
  // fret of that voicing, where the hand is now (src/input/midi_chords.cpp).
  std::vector<int> heldMidiChord;
  bool midiChordHeld = false;
  StrumChord midiVoicedChord{};
  int midiHandFret = 0;
  // MIDI input as the platform passed it on at this frame: per string 1..6 the note id it
  // sounds there (-1: none; index 0 is not a string), and the note ids of the chord held.
  std::array<int, kStringSlots> midiNotes{-1, -1, -1, -1, -1, -1, -1};
  std::vector<int> midiChordNotes;

  // Appearance.
  std::string collorPrefs;
  std::vector<std::string> collorIds;
  int currentCollorId = 0;
  int selectedCollorId = 1;
  int backgroundId = 0;
  int fontCollorId = 0;
  int guitarSkinId = 0;
  std::string showHideButtons = "yes";
  GuiStyle menuStyle;
  GuiStyle emptyButton;
  GuiStyle specialButton;
  GuiStyle inputStyle;

  // Advertising.
  std::unique_ptr<Interstitial> interstitial;
  bool adPossibility = true;
  int adMobId = 99;
};

}  // namespace plectrum
