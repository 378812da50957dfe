// SceneContract: what the platform and the controller share by name. The platform builds the
// scene and hands its objects and pictures over here before StartUp; between the controller's
// turns it reads the mode, the message and the settings it shows beside the menus. StartScript
// inherits this part of its state, so the logic reads these fields as its own, while the scene,
// the MIDI neck display, the state report and the test rig need nothing of the controller.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/chord_row.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/screen_modes.h"
#include "platform/types.h"

namespace plectrum {

inline constexpr int kNoteCount = 73;  // note ids 0..72, each with a voice on every string

struct SceneContract {
  // ---- The scene, filled in by the platform before StartUp ----
  SceneObject* firstScreen = nullptr;
  SceneObject* secondScreen = nullptr;
  SceneObject* screenObject = nullptr;  // backdrop plane; its scale is the layout reference
  SceneObject* guitar = nullptr;
  SceneObject* body = nullptr;
  SceneObject* nut = nullptr;
  SceneObject* head = nullptr;
  SceneObject* side = nullptr;
  SceneObject* headBack = nullptr;
  SceneObject* fretboard = nullptr;
  SceneObject* miniGuitar = nullptr;  // neck scroller
  SceneObject* miniScreen = nullptr;  // its window marker
  SceneObject* smallerGuitar = nullptr;
  SceneObject* biggerGuitar = nullptr;
  SceneObject* specialStrings = nullptr;  // strumming strip
  SceneObject* chords = nullptr;          // chord panel
  Camera* mainCamera = nullptr;
  // The note objects of each string, one per note id, each with its voice.
  std::vector<SceneObject*> string1, string2, string3, string4, string5, string6;
  std::vector<SceneObject*> chordObjects;  // entries 1..25 are the chord buttons
  std::vector<SceneObject*> capoBars;      // entry k: the capo at fret k, 1..12; 0 is unused
  Font mainFont;
  std::vector<Texture> AllTextute;
  std::vector<Texture> chordCollors;
  std::vector<Texture> backgrounds;
  std::vector<Texture> guitarSkins;
  Texture guitarModeSolo;
  Texture guitarModoRhythm;
  std::string adUnitId;  // configuration value of the ad network

  std::vector<SceneObject*>& voicesOf(int stringId);  // string1 .. string6

  // ---- The play as the platform shows it, read between the controller's turns ----
  std::string mainMode = kModeInitialization;
  std::string mainMessage = "Init";  // the status line; MIDI input writes the note it plays
  int screenWidth = 800;
  int screenHeight = 480;
  std::vector<std::string> allNote;  // the name of each note id
  int firstNoteId = 12;
  int groupId = 0;
  std::vector<std::string> chordNames;  // the current group's working copy
  std::vector<ChordRow> chordNoteIds;
  // Settings the end-to-end tests check.
  float guitarScale = 1.0f;
  std::string useAttackMode = "yes";
  std::string twoHands = "no";
  int guitarId = 0;                // a GuitarChoice
  int capoFret = 0;                // 0: no capo; the strings ring open from this fret
  std::string leftHanded = "no";   // "yes": the neck is mirrored for a left-handed player
  std::string chordBoxes = "yes";  // "yes": the current chord is drawn as a chord box
  // "yes": a slide along a string, and a key pressed while another of its string is held, move
  // the sounding note without a new pick
  std::string legato = "no";
  std::string palmMuteSwitch = "no";  // "yes": Shift switches the palm mute on and off
  // "yes": a finger held on a fret of a touch screen bends, slides and shakes its note
  std::string fingerBends = "no";
  // The right hand: the strum pattern and its tempo, the metronome, hearing a chosen chord.
  std::string strumPattern = "D-DU-UDU";  // its text form (platform/strum_pattern.h)
  int strumTempo = 90;                    // beats a minute, 40..240
  std::string metronome = "yes";          // "yes": the pattern clicks on the beat
  std::string hearChosenChords = "no";    // "yes": a chord tile or a changed cell strums once
  bool strumming = false;                 // the pattern plays on the rhythm screen
  // Per string 1..6, the note id MIDI input sounds there (-1: none); the platform writes it
  // every frame. Index 0 is not a string.
  std::array<int, 7> midiNotes{-1, -1, -1, -1, -1, -1, -1};
  std::string midiChords = "no";    // "yes": MIDI input's chords are voiced and strummed
  std::vector<int> midiChordNotes;  // note ids of the chord held on MIDI input, every frame

  // ---- Given by the platform before StartUp, for this run only (never stored) ----
  int tempoGiven = 0;            // 0: the stored tempo
  std::string patternGiven;      // empty: the stored pattern; else a valid pattern's text
  bool midiChordsGiven = false;  // MIDI input strums its chords whatever is stored
};

}  // namespace plectrum
