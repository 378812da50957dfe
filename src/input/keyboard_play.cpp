// Keyboard play: each playing key sounds a fixed note on a fixed string, whatever the tuning;
// with legato on, keys of one string held together play legato.
#include "input/keyboard_play.h"

#include <algorithm>
#include <vector>

#include "core/start_script.h"
#include "fretboard/articulation.h"

namespace plectrum {

namespace {

struct KeyNote {
  Key key;
  int offset;  // above startNote
  int stringId;
};

// In the order in which the keys are tested: chromatic from Tab (E2) to Return (D#4).
constexpr KeyNote kKeyTable[] = {
    {Key::Tab, 12, 1},       {Key::Alpha1, 13, 1},
    {Key::Q, 14, 1},         {Key::Alpha2, 15, 1},
    {Key::W, 16, 1},         {Key::E, 17, 2},
    {Key::Alpha4, 18, 2},    {Key::R, 19, 2},
    {Key::Alpha5, 20, 2},    {Key::T, 21, 2},
    {Key::Alpha6, 22, 3},    {Key::Y, 23, 3},
    {Key::U, 24, 3},         {Key::Alpha8, 25, 3},
    {Key::I, 26, 3},         {Key::Alpha9, 27, 4},
    {Key::O, 28, 4},         {Key::P, 29, 4},
    {Key::Minus, 30, 4},     {Key::LeftBracket, 31, 5},
    {Key::Equals, 32, 5},    {Key::RightBracket, 33, 5},
    {Key::Backspace, 34, 5}, {Key::Return, 35, 5},
};

// With legato on, a key pressed while another key of its string is held hammers on (or pulls
// off) to its note from the sounding one: the picked voice changes pitch without a new pick.
void pressKey(StartScript& s, int noteId, int stringId) {
  std::vector<int>& held = s.heldKeyNotes[stringId];
  bool hammered = s.legato == "yes" && !held.empty() && playLegato(s, stringId, noteId);
  if (!hammered) s.StartPlayNote(noteId, stringId, "standard");
  held.push_back(noteId);
}

// Lifting the key of a note reached by legato pulls off to the last key still held on the
// string; a held key whose note is not sounding lifts silently. Otherwise the note is released.
void liftKey(StartScript& s, int noteId, int stringId) {
  std::vector<int>& held = s.heldKeyNotes[stringId];
  held.erase(std::remove(held.begin(), held.end(), noteId), held.end());
  const StartScript::StringArticulation& moved = s.articulation[stringId];
  bool legato = moved.voiceNote >= 0 && moved.voiceNote == s.fingerKeys[stringId];
  if (legato && noteId != soundingNoteOf(s, stringId)) return;
  if (legato && !held.empty() && playLegato(s, stringId, held.back())) return;
  s.StopPlayNote(noteId, stringId);
}

}  // namespace

void playKeyboard(StartScript& s) {
  const Input& input = *s.platform.input;
  for (const KeyNote& row : kKeyTable) {
    if (input.keyDown(row.key)) pressKey(s, s.startNote + row.offset, row.stringId);
  }
  for (const KeyNote& row : kKeyTable) {
    if (input.keyUp(row.key)) liftKey(s, s.startNote + row.offset, row.stringId);
  }
}

}  // namespace plectrum
