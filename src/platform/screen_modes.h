// The screen modes that mainMode holds, each named once. The modes are compared as exact texts,
// so the logic and the desktop use these names and never spell a mode out.
#pragma once

namespace plectrum {

inline constexpr char kModeInitialization[] = "initialization";  // until start-up has run
inline constexpr char kModeDemo[] = "demo";                      // the intro animation
inline constexpr char kModeContinue[] = "continue";              // "Click To Continue"
inline constexpr char kModeReady[] = "ready";                    // lead guitar play
inline constexpr char kModeRhythm[] = "rhythm";                  // rhythm guitar play
inline constexpr char kModeOptions[] = "options";                // the options window
inline constexpr char kModeGroupMode[] = "groupMode";            // the list of chord groups
inline constexpr char kModeChordMode[] = "chordMode";            // the chord group editor
inline constexpr char kModeEditChord[] = "editChord";            // one chord's fret grid
inline constexpr char kModeChooseChord[] = "chooseChord";        // the chord library list
inline constexpr char kModeCollors[] = "collors";                // the chord button colours
inline constexpr char kModeEditCollor[] = "editCollor";          // one chord button's colour
inline constexpr char kModeResetAll[] = "resetAll";              // the factory reset's question
inline constexpr char kModeExit[] = "exit";                      // the exit confirmation

}  // namespace plectrum
