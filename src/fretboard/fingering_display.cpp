// The column of six note labels beside the neck, string 1 at the top: the notes the fretting
// hand has chosen in two-hands play, or the fingering of the current chord with a red "X" on
// every string it leaves unplayed. Both name the notes that sound, above the capo. The labels are
// buttons whose clicks do nothing.
#include "core/capo.h"
#include "core/handedness.h"
#include "core/start_script.h"

namespace plectrum {

namespace {

Rect noteLabelRect(float w, float h, int string) {
  return {w * 0.04f, h * (0.18f + 0.135f * static_cast<float>(string - 1)), h * 0.1f, h * 0.1f};
}

// 0.01 H lower and 0.01 W further right than the note label, and smaller.
Rect notPlayedRect(float w, float h, int string) {
  return {w * 0.05f, h * (0.19f + 0.135f * static_cast<float>(string - 1)), h * 0.08f, h * 0.08f};
}

// A strip note below the table (a not-played string of a rhythm chord on a string tuned down
// to the lowest note) has no name; its label stays empty rather than read outside the table.
std::string noteName(const StartScript& s, int noteId) {
  if (noteId < 0 || noteId >= static_cast<int>(s.allNote.size())) return "";
  return s.allNote[noteId];
}

}  // namespace

void StartScript::ShowFingersLeft() {
  float w = static_cast<float>(screenWidth);
  float h = static_cast<float>(screenHeight);
  for (int string = 1; string <= 6; ++string) {
    platform.gui->button(besideNeck(*this, noteLabelRect(w, h, string)),
                         noteName(*this, specialId[string]), specialButton);
  }
}

void StartScript::ShowEditFingers() {
  float w = static_cast<float>(screenWidth);
  float h = static_cast<float>(screenHeight);
  menuStyle.textColor = {1, 0, 0, 1};
  menuStyle.fontSize = static_cast<int>(h * 0.06f);
  for (int string = 1; string <= 6; ++string) {
    int fret = currentChordStrings[string - 1];
    if (fret == kNotPlayed) {
      platform.gui->button(besideNeck(*this, notPlayedRect(w, h, string)), "X", menuStyle);
    } else {
      int noteId = soundingOpenNote(*this, string) + fret;
      platform.gui->button(besideNeck(*this, noteLabelRect(w, h, string)), noteName(*this, noteId),
                           specialButton);
    }
  }
  SetFontsCollor();
  menuStyle.fontSize = static_cast<int>(h * 0.04f);
}

}  // namespace plectrum
