// What the platform hands the controller once, before StartUp, and never touches again: the
// scene's objects and pictures (SceneHandles), and the choices made for this run alone
// (RunChoices). The controller inherits both, so the logic reads these fields as its own.
#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/types.h"

namespace plectrum {

inline constexpr int kNoteCount = 73;  // note ids 0..72, each with a voice on every string

struct SceneHandles {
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

  std::vector<SceneObject*>& voicesOf(int stringId);  // string1 .. string6
};

// Given for this run only, never stored.
struct RunChoices {
  std::string adUnitId;          // configuration value of the ad network
  int tempoGiven = 0;            // 0: the stored tempo
  std::string patternGiven;      // empty: the stored pattern; else a valid pattern's text
  bool midiChordsGiven = false;  // MIDI input strums its chords whatever is stored
};

}  // namespace plectrum
