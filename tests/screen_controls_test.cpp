// The controls of every screen of the overlay, the group editor and the fingering display, as a
// pass draws them outside the windows: kind, rectangle, caption or image, style, in drawing
// order. Rectangles are written as multiples of W and H and checked on two screen sizes.
#include <gtest/gtest.h>

#include <functional>

#include "support/screen_driver.h"

namespace plectrum {
namespace {

using fake::ControlKind;
using fake::TestRig;

// a W + b H
struct Lin {
  // Shares of the screen, not pixels; either may be negative, so an edge can be given as a
  // distance from the right or from another control.
  float w = 0;
  float h = 0;
  float at(float width, float height) const { return w * width + h * height; }
};
Lin H(float h) {
  return {0, h};
}
Lin W(float w) {
  return {w, 0};
}
// Mixes both shares for controls tied to the right edge: WH(1, -0.15f) at 800 x 480 is 800 - 72 =
// 728, the left edge of a square 72 pixels wide that ends at the screen's border.
Lin WH(float w, float h) {
  return {w, h};
}

// The helpers below fill this aggregate by position, so reordering or inserting a field shifts
// their values into the wrong members.
struct Expected {
  ControlKind kind;
  Lin x, y, width, height;  // scroll bar sizes: x = vertical bar width, y = horizontal bar height
  std::string caption;
  Texture image;
  std::string style;  // "" for none
  // This and the next two defaults are expectations too: expectControl compares them for every
  // kind except scroll bar sizes, so a button that reported a window id other than 0 would fail.
  int windowId = 0;
  WindowLook look = WindowLook::Framed;
  int maxLength = 0;
};

using Controls = std::vector<Expected>;

// The empty braces give a default Texture, which is compared as well, so a label that carried an
// image would not match.
Expected label(Lin x, Lin y, Lin w, Lin h, std::string caption, std::string style) {
  return {ControlKind::Label, x, y, w, h, std::move(caption), {}, std::move(style)};
}
Expected button(Lin x, Lin y, Lin w, Lin h, std::string caption, std::string style) {
  return {ControlKind::Button, x, y, w, h, std::move(caption), {}, std::move(style)};
}
Expected imageButton(Lin x, Lin y, Lin w, Lin h, Texture image, std::string style) {
  return {ControlKind::ImageButton, x, y, w, h, "", image, std::move(style)};
}
Expected texture(Lin x, Lin y, Lin w, Lin h, Texture image) {
  return {ControlKind::DrawTexture, x, y, w, h, "", image, ""};
}
// Only x and y carry meaning here, since expectControl returns before it reaches the other fields.
// An empty Lin stands for a size of zero, so scrollbars({}, H(0.08f)) expects a bar size of 0 for
// the vertical one.
Expected scrollbars(Lin vertical, Lin horizontal) {
  return {ControlKind::ScrollbarSizes, vertical, horizontal, {}, {}, "", {}, ""};
}
Expected window(int id, Lin x, Lin y, Lin w, Lin h, WindowLook look) {
  return {ControlKind::Window, x, y, w, h, "", {}, "", id, look};
}
// The empty braces before maxLength value-initialise look instead of taking the default written in
// Expected; an argument is needed there because maxLength comes after it.
Expected textField(Lin x, Lin y, Lin w, Lin h, std::string text, int maxLength) {
  return {ControlKind::TextField, x, y, w, h, std::move(text), {}, "inputStyle", 0, {}, maxLength};
}

Texture icon(int index) {
  return fake::iconTexture(index);
}

// Picture and text share one square at the top left corner, and the picture has to come first so
// that the text is drawn over it.
Controls statusBadge(const std::string& message) {
  return {texture({}, {}, H(0.15f), H(0.15f), icon(kIconStatusBadge)),
          label({}, {}, H(0.15f), H(0.15f), message, "menuStyle")};
}

// The fingering labels of string 1..6 with these captions; "X" is the red not-played mark.
Controls fingering(const std::vector<std::string>& captions) {
  // The captions are indexed without a bounds check, so callers must pass at least six.
  Controls drawn;
  for (int s = 0; s < 6; ++s) {
    // Rows are 0.135 H apart. The last one (s = 5) is 0.675 H below the first, so its larger
    // button runs from 0.855 H to 0.955 H.
    float step = 0.135f * static_cast<float>(s);
    if (captions[s] == "X") {
      // The mark is smaller but starts 0.01 H lower, which keeps both forms on the same vertical
      // centre: 0.19 + 0.04 and 0.18 + 0.05 are both 0.23 H.
      drawn.push_back(button(W(0.05f), H(0.19f + step), H(0.08f), H(0.08f), "X", "menuStyle"));
    } else {
      drawn.push_back(
          button(W(0.04f), H(0.18f + step), H(0.1f), H(0.1f), captions[s], "specialButton"));
    }
  }
  return drawn;
}

// Appends b after a, so the operands must be written in drawing order. A bare braced list cannot
// be an operand of +, which is why the table wraps its lists in Controls{...}.
Controls operator+(Controls a, const Controls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The slots run row by row, as 5 * i + j. Columns are 0.169 W apart and 0.16 W wide, leaving a gap
// of 0.009 W; the last column ends at 4.94 * 0.169 + 0.16, about 0.995 W. The captions are the
// names that arrangeGroup stores.
Controls rhythmGrid() {
  Controls grid;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      grid.push_back(button(W((j + 0.94f) * 0.169f), H((i + 0.9f) * 0.17f), W(0.16f), H(0.15f),
                            "chord" + std::to_string(5 * i + j), "menuStyle"));
    }
  }
  return grid;
}

Controls chordTiles() {
  Controls tiles;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      int slot = 5 * i + j;
      Lin x = W((j + 0.05f) * 0.2f), y = H((i + 1.15f) * 0.14f), w = W(0.18f), h = H(0.12f);
      // Each slot yields two controls with the same rectangle, the colour first and the named
      // button on top. Drawing all the colours before all the buttons would fail the comparison,
      // which goes by position.
      tiles.push_back(texture(x, y, w, h, fake::colourTexture(fake::kDefaultSlotColours[slot])));
      tiles.push_back(button(x, y, w, h, "chord" + std::to_string(slot), "menuStyle"));
    }
  }
  return tiles;
}

// C major (x32010) in the default tuning.
const std::vector<std::string> kChordLabels{"X", "C2", "E2", "G2", "C3", "E3"};

// The mode picks what the pass draws, while name only labels failures, so two entries can share
// the mode "ready" with different arrangements.
struct Screen {
  const char* name;
  std::string mode;
  // Runs after arrangeGroup, so it can override the group's values, but before the mode is set.
  std::function<void(StartScript&)> arrange;
  Controls controls;
};

// Controls are matched by index, so the order within each entry counts: in chordMode the Save
// button comes after the tiles although it sits in the top row beside Back.
std::vector<Screen> screens() {
  Lin top{};
  return {
      {"continue",
       "continue",
       [](StartScript&) {},
       {button({}, top, W(1), H(1), "", "menuStyle"),
        button(H(0.4f), H(0.02f), WH(1, -0.8f), H(0.13f), "Click To Continue", "emptyButton")}},
      {"ready, one hand", "ready", [](StartScript& s) { s.mainMessage = "Ready"; },
       statusBadge("Ready") + Controls{imageButton(WH(1, -0.15f), top, H(0.15f), H(0.15f),
                                                   icon(kIconOptions), "menuStyle")}},
      {"ready, two hands", "ready",
       [](StartScript& s) {
         s.mainMessage = "E1";
         s.twoHands = "yes";
         // The expected captions below hold B1 for the second string. Working back from
         // kChordLabels, C2 at fret 3 means that string is A1 when open, so B1 is two semitones
         // up; D2, G2, B2 and E3 are the open notes of their strings.
         s.specialId[2] = 23;
       },
       statusBadge("E1") +
           Controls{imageButton(WH(1, -0.15f), top, H(0.15f), H(0.15f), icon(kIconOptions),
                                "menuStyle")} +
           fingering({"E1", "B1", "D2", "G2", "B2", "E3"})},
      {"options", "options", [](StartScript& s) { s.mainMessage = "Ready"; },
       statusBadge("Ready") +
           Controls{scrollbars(H(0.08f), {}),
                    window(1, W(0.1f), H(0.15f), W(0.8f), H(0.7f), WindowLook::Framed),
                    button(WH(1, -0.15f), top, H(0.15f), H(0.15f), "Back", "emptyButton")}},
      {"rhythm", "rhythm", [](StartScript& s) { s.selectedChordId = 2; },
       Controls{
           label({}, top, W(0.17f), H(0.15f), "chord2", "emptyButton"),
           button(W(0.17f), top, H(0.2f), H(0.15f), "Select\nGroup", "emptyButton"),
           label(WH(0.17f, 0.2f), top, WH(0.83f, -0.5f), H(0.15f), "Group: 8. Eighth", "menuStyle"),
           button(WH(1, -0.35f), top, H(0.2f), H(0.15f), "Edit\nGroup", "emptyButton"),
           button(WH(1, -0.15f), top, H(0.15f), H(0.15f), "Back", "emptyButton")} +
           rhythmGrid() + fingering(kChordLabels)},
      {"groupMode",
       "groupMode",
       [](StartScript&) {},
       {button({}, top, H(0.2f), H(0.15f), "Exit", "emptyButton"),
        label(H(0.2f), top, WH(1, -0.5f), H(0.15f), "Group: 8. Eighth", "menuStyle"),
        button(WH(1, -0.2f), top, H(0.2f), H(0.15f), "Back", "emptyButton"),
        scrollbars(H(0.08f), {}),
        window(1, W(0.1f), H(0.15f), W(0.8f), H(0.7f), WindowLook::Framed)}},
      {"resetAll",
       "resetAll",
       [](StartScript&) {},
       {label(H(0.15f), H(0.1f), WH(1, -0.3f), H(0.15f), "Reset All Groups, Chords, Notes...",
              "inputStyle"),
        label(H(0.15f), H(0.3f), WH(1, -0.3f), H(0.15f), "You will lose all stored data!",
              "inputStyle"),
        label(H(0.15f), H(0.5f), WH(1, -0.3f), H(0.15f), "Are you surre?", "inputStyle"),
        button(H(0.15f), H(0.7f), H(0.2f), H(0.1f), "Yes", "emptyButton"),
        button(WH(1, -0.35f), H(0.7f), H(0.2f), H(0.1f), "No", "emptyButton")}},
      {"exit",
       "exit",
       [](StartScript&) {},
       {label(W(0.2f), H(0.2f), W(0.6f), H(0.2f), "Exit! Are you sure?", "emptyButton"),
        button(W(0.1f), H(0.5f), W(0.3f), H(0.2f), "Exit", "emptyButton"),
        button(W(0.6f), H(0.5f), W(0.3f), H(0.2f), "Back", "emptyButton")}},
      {"chordMode", "chordMode", [](StartScript&) {},
       Controls{button({}, top, H(0.15f), H(0.15f), "Exit", "emptyButton"),
                button(H(0.15f), top, H(0.2f), H(0.15f), "Edit\nCollors", "emptyButton"),
                label(H(0.35f), top, H(0.3f), H(0.15f), "Group: 8. ", "menuStyle"),
                textField(H(0.65f), H(0.02f), WH(1, -1.015f), H(0.11f), "Eighth", 20),
                button(WH(1, -0.15f), top, H(0.15f), H(0.15f), "Back", "emptyButton")} +
           chordTiles() +
           Controls{button(WH(1, -0.35f), top, H(0.2f), H(0.15f), "Save", "emptyButton")}},
      {"editChord", "editChord",
       [](StartScript& s) {
         // With group 7 and 25 slots to a group, the label's number is 7 * 25 + 3 + 1 = 179. The
         // range in chooseChord follows the same count: group 99 starts at 99 * 25 + 1 = 2476.
         s.selectedChordId = 3;
         s.selectedChordName = "D/A";
       },
       Controls{button({}, top, H(0.15f), H(0.15f), "Exit", "emptyButton"),
                label(H(0.15f), top, H(0.2f), H(0.15f), "Chord:", "menuStyle"),
                label(H(0.35f), top, H(0.15f), H(0.15f), "179", "menuStyle"),
                textField(H(0.5f), H(0.02f), H(0.3f), H(0.11f), "D/A", 10),
                button(H(0.8f), top, H(0.25f), H(0.15f), "Choose...", "emptyButton"),
                button(WH(1, -0.3f), top, H(0.15f), H(0.15f), "Save", "emptyButton"),
                button(WH(1, -0.15f), top, H(0.15f), H(0.15f), "Back", "emptyButton")} +
           fingering(kChordLabels) +
           Controls{scrollbars({}, H(0.08f)),
                    window(1, H(0.275f), H(0.16f), WH(1, -0.3f), H(0.82f), WindowLook::Bare)}},
      {"chooseChord", "chooseChord", [](StartScript& s) { s.chordsGroupId = 99; },
       Controls{button({}, top, H(0.15f), H(0.15f), "Exit", "emptyButton"),
                button(H(0.15f), top, H(0.15f), H(0.15f), "<<", "emptyButton"),
                button(H(0.3f), top, H(0.15f), H(0.15f), "<", "emptyButton"),
                label(H(0.45f), top, H(0.25f), H(0.15f), "Id =\n2476-2500", "menuStyle"),
                button(H(0.7f), top, H(0.15f), H(0.15f), ">", "emptyButton"),
                button(H(0.85f), top, H(0.15f), H(0.15f), ">>", "emptyButton"),
                label(H(1), top, WH(1, -1.15f), H(0.15f), "Choose chord and/or\nedit music notes",
                      "menuStyle"),
                button(WH(1, -0.15f), top, H(0.15f), H(0.15f), "Back", "emptyButton"),
                scrollbars(H(0.08f), H(0.08f)),
                window(1, H(0.275f), H(0.16f), H(0.65f), H(0.82f), WindowLook::Bare),
                window(2, H(1), H(0.16f), WH(1, -1), H(0.82f), WindowLook::Bare)} +
           fingering(kChordLabels)},
  };
}

// Group 7 ("Eighth") with chords named by slot and C major (x32010) in use.
void arrangeGroup(StartScript& s) {
  // Counted from zero, while the screens show it from one, hence "Group: 8." in the captions.
  s.groupId = 7;
  s.groupName = "Eighth";
  for (int slot = 0; slot < 25; ++slot) s.chordNames[slot] = "chord" + std::to_string(slot);
  // Frets in the order of kChordLabels: -1 is a string that is not played and appears as "X", 0 is
  // an open string.
  s.currentChordStrings = {-1, 3, 2, 0, 1, 0};
}

// Uses non-fatal checks, so one wrong control reports all its differing fields and the remaining
// controls are still compared.
void expectControl(const fake::Control& got, const Expected& want, const StartScript& s,
                   float width, float height) {
  EXPECT_EQ(got.kind, want.kind);
  // These sizes arrive in the control's vector, so the rectangle checks below do not apply to
  // them.
  if (want.kind == ControlKind::ScrollbarSizes) {
    EXPECT_NEAR(got.vector.x, want.x.at(width, height), 0.01f);
    EXPECT_NEAR(got.vector.y, want.y.at(width, height), 0.01f);
    return;
  }
  // The tolerance, a hundredth of a pixel, absorbs float rounding between the script's arithmetic
  // and Lin::at.
  EXPECT_NEAR(got.rect.x, want.x.at(width, height), 0.01f);
  EXPECT_NEAR(got.rect.y, want.y.at(width, height), 0.01f);
  EXPECT_NEAR(got.rect.width, want.width.at(width, height), 0.01f);
  EXPECT_NEAR(got.rect.height, want.height.at(width, height), 0.01f);
  EXPECT_EQ(got.caption, want.caption);
  EXPECT_EQ(got.image, want.image);
  // A control without a style maps to the empty string, matching the "" in the table.
  EXPECT_EQ(got.style ? fake::styleName(s, *got.style) : "", want.style);
  EXPECT_EQ(got.windowId, want.windowId);
  EXPECT_EQ(got.look, want.look);
  EXPECT_EQ(got.maxLength, want.maxLength);
}

// The parameter is the screen's width and height. The plain TESTs further down share only the
// suite's name, not this fixture, so they have no parameter to read.
class ScreenControls : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScreenControls, EveryScreenDrawsItsControls) {
  auto [width, height] = GetParam();
  for (const Screen& screen : screens()) {
    SCOPED_TRACE(screen.name);
    // Each screen gets a new rig, so nothing one arrangement changes can reach the next.
    TestRig rig(width, height);
    rig.startUp();
    StartScript& s = *rig.script;
    fake::markStyles(s);
    arrangeGroup(s);
    screen.arrange(s);
    s.mainMode = screen.mode;
    rig.pass();

    std::vector<const fake::Control*> drawn;
    // The chord box is an extra of the player's settings; chord_box_test checks it.
    for (const fake::Control& control : rig.gui.controls()) {
      // Depth 0 keeps a window itself but leaves out the controls drawn inside it.
      if (control.depth == 0 && control.kind != fake::ControlKind::ChordBox) {
        drawn.push_back(&control);
      }
    }
    // Fatal, because the loop below indexes both lists with one counter. A mismatch also ends the
    // test for this size, so later screens go unchecked until it is resolved.
    ASSERT_EQ(drawn.size(), screen.controls.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      SCOPED_TRACE("control " + std::to_string(i) + " " + screen.controls[i].caption);
      expectControl(*drawn[i], screen.controls[i], s, static_cast<float>(width),
                    static_cast<float>(height));
    }
  }
}

// The sizes differ in shape as well as scale (5:3 and 16:9), so a length taken from the width
// instead of the height cannot fit both.
INSTANTIATE_TEST_SUITE_P(TwoScreens, ScreenControls,
                         testing::Values(std::pair{800, 480}, std::pair{1280, 720}));

// The figures a user sees on the common phone screen.
TEST(ScreenControls, OptionsOnAnEightHundredByFourEightyScreen) {
  TestRig rig;
  rig.startUp();
  rig.script->mainMode = "options";
  rig.pass();
  // Compared exactly, without a tolerance: 0.1 * 800, 0.15 * 480, 0.8 * 800 and 0.7 * 480.
  EXPECT_EQ(rig.gui.all(ControlKind::Window).at(0)->rect, (Rect{80, 72, 640, 336}));
  const fake::Control* back = fake::findTarget(rig.gui, {ControlKind::Button, "Back"});
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->rect, (Rect{728, 0, 72, 72}));
  // The script's own windowMenu must hold the same rectangle that was drawn.
  EXPECT_EQ(rig.script->windowMenu, (Rect{80, 72, 640, 336}));
}

TEST(ScreenControls, TheConfirmationMarkSitsInTheMiddle) {
  for (auto [width, height] : {std::pair{800, 480}, std::pair{1280, 720}}) {
    TestRig rig(width, height);
    rig.startUp();
    fake::markStyles(*rig.script);
    rig.script->mainMode = "demo";
    rig.script->showMessageId = 1;
    rig.pass();
    // The unfiltered list is counted here, so the mark must be the only control of the whole pass.
    ASSERT_EQ(rig.gui.controls().size(), 1u);
    const fake::Control& mark = rig.gui.controls()[0];
    float w = static_cast<float>(width), h = static_cast<float>(height);
    EXPECT_EQ(mark.kind, ControlKind::ImageButton);
    // Half the mark's size is taken off the centre: at 800 x 480 it is 48 pixels square and starts
    // at 400 - 24 = 376 across and 216 down, which centres it on (400, 240).
    EXPECT_NEAR(mark.rect.x, 0.5f * w - 0.05f * h, 0.01f);
    EXPECT_NEAR(mark.rect.y, 0.45f * h, 0.01f);
    EXPECT_NEAR(mark.rect.width, 0.1f * h, 0.01f);
    EXPECT_NEAR(mark.rect.height, 0.1f * h, 0.01f);
    EXPECT_EQ(mark.image, fake::iconTexture(kIconMark));
    EXPECT_EQ(fake::styleName(*rig.script, *mark.style), "menuStyle");
  }
}

}  // namespace
}  // namespace plectrum
