// What the platform reads of the controller between its turns, and never writes: the play as it
// is shown (the mode, the status line, the screen, the chords and the settings), the volume
// envelope in force and the strings' open notes, by which MIDI input plays as the neck does.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/chord_row.h"
#include "platform/screen_modes.h"

namespace plectrum {

struct ShownPlay {
  std::string mainMode = kModeInitialization;
  std::string mainMessage = "Init";  // the status line; MIDI input's notes show in it too
  int screenWidth = 800;
  int screenHeight = 480;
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
  std::string midiChords = "no";          // "yes": MIDI input's chords are voiced and strummed
};

// The volume envelope every note is played with now: the attack's first volume, and the steps
// by which each fixed step raises and lowers it.
struct Envelope {
  float startAttackVolume = 0.0f;
  float volumeAttackStep = 0.0f;
  float volumeReleaseStep = 0.0f;
};

// Per string 1..6 (index 0 is not a string), the note id it sounds struck open, capo and all,
// and the fret the capo sits at (0: none).
struct OpenStrings {
  std::array<int, 7> soundingNotes{};
  int capoFret = 0;
};

}  // namespace plectrum
