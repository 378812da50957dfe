// Keyboard play: each playing key sounds a fixed note on a fixed string, whatever the tuning.
#include "input/keyboard_play.h"

#include "core/start_script.h"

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

}  // namespace

void playKeyboard(StartScript& s) {
  const Input& input = *s.platform.input;
  for (const KeyNote& row : kKeyTable) {
    if (input.keyDown(row.key)) s.StartPlayNote(s.startNote + row.offset, row.stringId, "standard");
  }
  for (const KeyNote& row : kKeyTable) {
    if (input.keyUp(row.key)) s.StopPlayNote(s.startNote + row.offset, row.stringId);
  }
}

}  // namespace plectrum
