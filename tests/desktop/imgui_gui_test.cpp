// The Dear ImGui GUI, headless: a real Dear ImGui context with no renderer backend, the mouse
// and keyboard fed through ImGuiIO, and what the adapter reports and draws checked.
#include "desktop/gui/imgui_gui.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/gui/gui_caption.h"

namespace plectrum::desktop {
namespace {

constexpr float kWidth = 800.0f;
constexpr float kHeight = 480.0f;

GuiStyle commandStyle() {
  return {.fontSize = 19, .alignment = TextAnchor::MiddleCenter, .wordWrap = true};
}
GuiStyle captionStyle() {
  return {.fontSize = 19, .alignment = TextAnchor::MiddleCenter};
}

ImTextureID fakeTexture(Texture image) {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(image.id + 100));
}

class ImGuiGuiTest : public ::testing::Test {
 protected:
  ImGuiGuiTest() : context_(ImGui::CreateContext()) {
    gui_ = std::make_unique<ImGuiGui>(static_cast<int>(kHeight), fakeTexture);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }
  ~ImGuiGuiTest() override {
    gui_.reset();
    ImGui::DestroyContext(context_);
  }

  // One frame with the pointer at (x, y), the left button held or not.
  void frame(const std::function<void()>& menus, float x = -1000.0f, float y = -1000.0f,
             bool down = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(x, y);
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    gui_->runPasses(menus);
    ImGui::Render();
  }

  // Hover, press, release at (x, y); the captions that reported a click, once per report.
  std::vector<std::string> clickAt(float x, float y,
                                   const std::function<void(std::vector<std::string>&)>& menus) {
    std::vector<std::string> clicked;
    auto run = [&] { menus(clicked); };
    frame(run, x, y, false);
    frame(run, x, y, true);
    frame(run, x, y, false);
    frame(run, x, y, false);
    return clicked;
  }

  // The bounding box of everything drawn with this texture.
  static ImRect drawnWith(ImTextureID texture) {
    ImRect box(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
      const ImDrawList* list = data->CmdLists[l];
      for (const ImDrawCmd& cmd : list->CmdBuffer) {
        if (cmd.TextureId != texture) continue;
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
          const ImDrawVert& v = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i] + cmd.VtxOffset];
          box.Add(v.pos);
        }
      }
    }
    return box;
  }

  ImGuiContext* context_;
  std::unique_ptr<ImGuiGui> gui_;
  const GuiStyle captionStyle_ = captionStyle();
};

TEST_F(ImGuiGuiTest, ButtonReportsOneClickInThePassOfTheRelease) {
  const Rect rect{100.0f, 50.0f, 80.0f, 40.0f};
  std::vector<int> clicksPerFrame;
  auto menus = [&] {
    if (gui_->button(rect, "Back", commandStyle())) clicksPerFrame.back()++;
  };
  for (bool down : {false, true, true, false, false}) {
    clicksPerFrame.push_back(0);
    frame(menus, 140.0f, 70.0f, down);
  }
  EXPECT_EQ(clicksPerFrame, (std::vector<int>{0, 0, 0, 1, 0}));
}

TEST_F(ImGuiGuiTest, AbsoluteRectanglesAreExactScreenPixels) {
  const Rect rect{100.0f, 50.0f, 80.0f, 40.0f};
  struct Case {
    float x, y;
    bool hits;
  } cases[] = {{100.5f, 50.5f, true},  {179.5f, 89.5f, true},  {99.5f, 70.0f, false},
               {140.0f, 49.5f, false}, {180.5f, 70.0f, false}, {140.0f, 90.5f, false}};
  for (const Case& c : cases) {
    auto clicked = clickAt(c.x, c.y, [&](std::vector<std::string>& out) {
      if (gui_->button(rect, "B", commandStyle())) out.push_back("B");
    });
    EXPECT_EQ(clicked.size(), c.hits ? 1u : 0u) << c.x << "," << c.y;
  }
  frame([&] { gui_->drawTexture(rect, Texture{7}); });
  ImRect drawn = drawnWith(fakeTexture(Texture{7}));
  EXPECT_EQ(drawn.Min.x, 100.0f);
  EXPECT_EQ(drawn.Min.y, 50.0f);
  EXPECT_EQ(drawn.Max.x, 180.0f);
  EXPECT_EQ(drawn.Max.y, 90.0f);
}

TEST_F(ImGuiGuiTest, FirstOfOverlappingButtonsTakesTheClick) {
  auto clicked = clickAt(400.0f, 30.0f, [&](std::vector<std::string>& out) {
    if (gui_->button({0, 0, kWidth, kHeight}, "", captionStyle())) out.push_back("screen");
    if (gui_->button({200, 10, 400, 60}, "Click To Continue", commandStyle())) {
      out.push_back("caption");
    }
  });
  EXPECT_EQ(clicked, (std::vector<std::string>{"screen"}));
}

// A bare window at (100, 100): rows start at its corner. Row 1 spreads 240 spare pixels over
// three flexible spaces; row 2, 10 pixels lower, has none and starts at the left.
TEST_F(ImGuiGuiTest, FlexibleSpaceSharesTheSpareWidthOfARow) {
  auto menus = [&](std::vector<std::string>& out) {
    gui_->window(
        1, {100, 100, 400, 200},
        [&](int) {
          gui_->beginVertical();
          gui_->beginHorizontal();
          gui_->flexibleSpace();
          if (gui_->layoutButton("A", commandStyle(), 100, 40)) out.push_back("A");
          gui_->flexibleSpace();
          if (gui_->layoutButton("B", commandStyle(), 60, 40)) out.push_back("B");
          gui_->flexibleSpace();
          gui_->endHorizontal();
          gui_->space(10);
          gui_->beginHorizontal();
          if (gui_->layoutButton("C", commandStyle(), 50, 30)) out.push_back("C");
          gui_->endHorizontal();
          gui_->endVertical();
        },
        "", WindowLook::Bare);
  };
  struct Case {
    float x, y;
    std::vector<std::string> clicked;
  } cases[] = {{180.5f, 120, {"A"}},    {279.5f, 120, {"A"}},    {179.5f, 120, {}},
               {360.5f, 139.5f, {"B"}}, {419.5f, 100.5f, {"B"}}, {420.5f, 120, {}},
               {100.5f, 150.5f, {"C"}}, {149.5f, 179.5f, {"C"}}, {120, 149.5f, {}}};
  for (const Case& c : cases) EXPECT_EQ(clickAt(c.x, c.y, menus), c.clicked) << c.x << "," << c.y;
}

// A caption wider than its cell runs over into empty room beside it, but between two controls
// of its row (a library row's marker, number and name) it shrinks to its cell.
TEST_F(ImGuiGuiTest, ACaptionShrinksRatherThanCoverItsNeighbours) {
  auto row = [&](bool neighbours) {
    frame([&] {
      gui_->window(
          1, {0, 0, 400, 100},
          [&](int) {
            gui_->beginHorizontal();
            gui_->flexibleSpace();
            if (neighbours) gui_->layoutImageButton(Texture{1}, &captionStyle_, 40, 40);
            gui_->layoutButton("1251.", captionStyle(), 40, 40);
            if (neighbours) gui_->layoutImageButton(Texture{2}, &captionStyle_, 120, 40);
            gui_->flexibleSpace();
            gui_->endHorizontal();
          },
          "", WindowLook::Bare);
    });
    return drawnWith(ImGui::GetIO().Fonts->TexID);
  };
  ImRect alone = row(false);  // the cell is at 180..220
  EXPECT_GT(alone.GetWidth(), 45.0f) << "drawn whole, over the empty room";
  ImRect between = row(true);  // the cell is at 140..180
  EXPECT_GE(between.Min.x, 140.0f);
  EXPECT_LE(between.Max.x, 180.0f);
  EXPECT_GT(between.GetWidth(), 25.0f) << "still readable";
}

// Thirty rows of 40 pixels in a bare window 200 pixels high at (100, 100).
class ScrollViewTest : public ImGuiGuiTest {
 protected:
  Vec2 list(Vec2 position, std::vector<std::string>* clicked = nullptr) {
    Vec2 result;
    gui_->setScrollbarSizes(20, 0);
    gui_->window(
        1, {100, 100, 300, 200},
        [&](int) {
          result = gui_->beginScrollView(position);
          gui_->beginVertical();
          for (int row = 0; row < 30; ++row) {
            std::string caption = "row " + std::to_string(row);
            if (gui_->layoutButton(caption, commandStyle(), 200, 40) && clicked) {
              clicked->push_back(caption);
            }
          }
          gui_->endVertical();
          gui_->endScrollView();
        },
        "", WindowLook::Bare);
    return result;
  }
};

TEST_F(ScrollViewTest, StartsAtTheGivenPositionAndPlacesRowsUnderIt) {
  Vec2 position{0, 150};
  frame([&] { position = list(position); });
  EXPECT_EQ(position, (Vec2{0, 150}));
  auto clicked =
      clickAt(150, 110, [&](std::vector<std::string>& out) { position = list(position, &out); });
  EXPECT_EQ(clicked, (std::vector<std::string>{"row 4"}));  // (150 + 10) / 40
  frame([&] { position = list({0, 5000}); });
  EXPECT_EQ(position, (Vec2{0, 1000}));  // 30 x 40 content in a 200 pixel view
}

// What the last frame showed of the controls that take the mouse: rows only where the view
// shows them, the scroll bar, buttons with a face and text fields; not labels or hot areas.
TEST_F(ScrollViewTest, TheControlsOfTheLastFrameCoverThePointsWhereTheyWereShown) {
  std::string text = "name";
  auto menus = [&] {
    list({0, 0});
    gui_->button({500, 20, 80, 40}, "Back", commandStyle());
    gui_->button({500, 100, 80, 40}, "", captionStyle());
    gui_->label({500, 200, 80, 40}, "Label", captionStyle());
    text = gui_->textField({500, 300, 200, 40}, text, 10, "", commandStyle());
  };
  EXPECT_FALSE(gui_->controlAt({150, 110}));  // nothing drawn yet
  frame(menus);
  struct Case {
    Vec2 at;
    bool covered;
  } cases[] = {{{150, 110}, true},  {{299, 299}, true}, {{310, 110}, false}, {{150, 300}, false},
               {{390, 150}, true},  {{540, 40}, true},  {{580, 40}, false},  {{540, 120}, false},
               {{540, 220}, false}, {{600, 320}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(gui_->controlAt(c.at), c.covered) << c.at.x << "," << c.at.y;
  }
  frame([] {});
  EXPECT_FALSE(gui_->controlAt({540, 40}));
}

TEST_F(ScrollViewTest, ReturnsTheWheelsPositionAndFollowsTheCallersChanges) {
  Vec2 position{0, 100};
  frame([&] { position = list(position); }, 150, 150);
  ImGui::GetIO().MouseWheel = -1.0f;
  frame([&] { position = list(position); }, 150, 150);
  ImGui::GetIO().MouseWheel = 0.0f;
  frame([&] { position = list(position); }, 150, 150);
  EXPECT_GT(position.y, 100.0f);
  Vec2 wheeled = position;
  frame([&] { position = list(position); }, 150, 150);
  EXPECT_EQ(position, wheeled);
  frame([&] { position = list({0, 400}); }, 150, 150);
  EXPECT_EQ(position, (Vec2{0, 400}));
}

// The thumb of a 20-pixel bar at x 380..400, y 100..300, over 1200 pixels of rows in a 200
// pixel view: pressed and dragged 100 pixels down, the view follows the pointer.
TEST_F(ScrollViewTest, ADraggedThumbScrollsTheView) {
  Vec2 position{0, 0};
  auto at = [&](float y, bool down) { frame([&] { position = list(position); }, 390, y, down); };
  at(110, false);
  ASSERT_EQ(gui_->lastScrollThumbs().size(), 1u);
  Rect thumb = gui_->lastScrollThumbs()[0].rect;
  EXPECT_TRUE(gui_->lastScrollThumbs()[0].vertical);
  EXPECT_TRUE(thumb.x > 380 && thumb.x + thumb.width < 400 && thumb.y >= 100 && thumb.y < 110);
  EXPECT_NEAR(thumb.height, 200.0f / 6, 6.0f);
  at(110, true);
  for (float y = 120; y <= 210; y += 10) at(y, true);
  at(210, false);
  at(210, false);
  // The thumb is a sixth of the bar; 100 of its 167 free pixels are 60% of the 1000 to scroll.
  EXPECT_NEAR(position.y, 600.0f, 30.0f);
  Vec2 dragged = position;
  at(210, false);
  EXPECT_EQ(position, dragged) << "the position stays once the thumb is let go";
}

// A row of thirty 100-pixel cells in a view 300 wide at (100, 100), as wide as the fret grid
// is and no higher than its view: the wheel over it scrolls it sideways; elsewhere it does not.
TEST_F(ScrollViewTest, TheWheelScrollsASidewaysViewUnderThePointer) {
  Vec2 position{0, 0};
  auto grid = [&] {
    gui_->setScrollbarSizes(0, 20);
    gui_->window(
        1, {100, 100, 300, 200},
        [&](int) {
          position = gui_->beginScrollView(position);
          gui_->beginHorizontal();
          for (int cell = 0; cell < 30; ++cell) gui_->layoutButton("", captionStyle(), 100, 40);
          gui_->endHorizontal();
          gui_->endScrollView();
        },
        "", WindowLook::Bare);
  };
  auto wheelAt = [&](float x, float y) {
    frame(grid, x, y);
    ImGui::GetIO().MouseWheel = -1.0f;
    frame(grid, x, y);
    ImGui::GetIO().MouseWheel = 0.0f;
    frame(grid, x, y);
    frame(grid, x, y);
  };
  wheelAt(600, 400);
  EXPECT_EQ(position, (Vec2{0, 0})) << "the pointer is not over the grid";
  wheelAt(200, 150);
  EXPECT_GT(position.x, 50.0f);
  EXPECT_EQ(position.y, 0.0f);
  float once = position.x;
  ImGui::GetIO().MouseWheel = 1.0f;
  frame(grid, 200, 150);
  ImGui::GetIO().MouseWheel = 0.0f;
  frame(grid, 200, 150);
  frame(grid, 200, 150);
  EXPECT_LT(position.x, once) << "and back";
}

class TextFieldTest : public ImGuiGuiTest {
 protected:
  static constexpr int kHomeKey = 1;
  static constexpr int kBackspaceKey = 2;

  TextFieldTest() {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_Home] = kHomeKey;
    io.KeyMap[ImGuiKey_Backspace] = kBackspaceKey;
  }

  // One frame of a field holding `text`, as the name fields draw it: bars refused, and the
  // caller's own bar removal applied to what comes back.
  void fieldFrame(std::string& text, int maxLength, bool down = false, float x = 150) {
    frame(
        [&] {
          text = gui_->textField({100, 100, 300, 50}, text, maxLength, "|", commandStyle());
          std::erase(text, '|');
        },
        x, 125, down);
  }
  void clickInto(std::string& text, int maxLength) {
    fieldFrame(text, maxLength);
    fieldFrame(text, maxLength, true);
    fieldFrame(text, maxLength);
  }
  void clickElsewhere(std::string& text, int maxLength) {
    fieldFrame(text, maxLength, true, 700);
    fieldFrame(text, maxLength, false, 700);
  }
  void pressKey(std::string& text, int maxLength, int key) {
    ImGui::GetIO().KeysDown[key] = true;
    fieldFrame(text, maxLength);
    ImGui::GetIO().KeysDown[key] = false;
    fieldFrame(text, maxLength);
  }
  // Clicks into a field, types one character per frame (framesPerKey frames each), clicks
  // elsewhere, and returns the text the field handed back.
  std::string typeInto(const std::string& start, int maxLength, const std::u32string& typed,
                       int framesPerKey = 2) {
    std::string text = start;
    clickInto(text, maxLength);
    for (char32_t c : typed) {
      ImGui::GetIO().AddInputCharacter(c);
      for (int f = 0; f < framesPerKey; ++f) fieldFrame(text, maxLength);
    }
    clickElsewhere(text, maxLength);
    return text;
  }
};

TEST_F(TextFieldTest, KeepsAtMostTheLimitInCharactersNeverHalfOfOne) {
  EXPECT_EQ(typeInto("", 20, U"Grüße"), "Grüße");
  EXPECT_EQ(typeInto("", 4, U"Grüße"), "Grüß");
  EXPECT_EQ(typeInto("ab", 4, U"éèê"), "abéè");
}

// Only typing is limited: a longer text is drawn, opened and left whole, takes no key while it
// is over the limit, and shortens as the user deletes.
TEST_F(TextFieldTest, ALongerTextStaysWholeUntilTheUserShortensIt) {
  const std::string saints = "When the Saints Go Marching In - Traditional";
  std::string text = saints;
  fieldFrame(text, 20);
  EXPECT_EQ(text, saints) << "drawn";
  clickInto(text, 20);
  EXPECT_EQ(text, saints) << "opened";
  clickElsewhere(text, 20);
  EXPECT_EQ(text, saints) << "left";
  EXPECT_EQ(typeInto(saints, 20, U"xyz"), saints) << "typed into";
  EXPECT_EQ(typeInto("ééééé", 3, U""), "ééééé");

  clickInto(text, 20);
  pressKey(text, 20, kBackspaceKey);
  EXPECT_EQ(text.size(), saints.size() - 1) << text;
}

TEST_F(TextFieldTest, TypesSeveralCharactersOfOneFrameUpToTheLimit) {
  std::string text;
  clickInto(text, 3);
  for (char32_t c : std::u32string(U"Dm7b5")) ImGui::GetIO().AddInputCharacter(c);
  fieldFrame(text, 3);
  EXPECT_EQ(text, "Dm7");
}

TEST_F(TextFieldTest, AFullFieldRefusesAKeyAtTheStartInsteadOfDroppingItsEnd) {
  std::string text = "abcd";
  clickInto(text, 4);
  pressKey(text, 4, kHomeKey);
  ImGui::GetIO().AddInputCharacter('X');
  fieldFrame(text, 4);
  EXPECT_EQ(text, "abcd");
}

// A refused "|" loses no key that follows it at once, however fast, and leaves the cursor where
// the user put it.
TEST_F(TextFieldTest, ARefusedBarLosesNoKeyAndKeepsTheCursor) {
  for (int framesPerKey : {1, 2}) {
    EXPECT_EQ(typeInto("", 10, U"ab|cdef", framesPerKey), "abcdef") << framesPerKey;
  }
  std::string text = "XYZ";
  clickInto(text, 10);
  pressKey(text, 10, kHomeKey);
  for (char32_t c : std::u32string(U"a|b")) {
    ImGui::GetIO().AddInputCharacter(c);
    fieldFrame(text, 10);
  }
  clickElsewhere(text, 10);
  EXPECT_EQ(text, "abXYZ");
}

// The caller's own change to the text, made while the field is being edited, is shown at once
// and keeps the cursor on its character.
TEST_F(TextFieldTest, ShowsTheCallersChangeWhileBeingEditedAndKeepsTheCursor) {
  std::string text = "abcdef";
  clickInto(text, 10);
  pressKey(text, 10, kHomeKey);
  text = "ABCDEF";
  fieldFrame(text, 10);
  ImGui::GetIO().AddInputCharacter('x');
  fieldFrame(text, 10);
  clickElsewhere(text, 10);
  EXPECT_EQ(text, "xABCDEF");
}

TEST_F(ImGuiGuiTest, WordWrapBreaksAtSpacesWithinTheWidth) {
  ImFont& font = *gui_->fonts().nearest(19);
  auto lines = captionLines(font, 19, "Reset All Groups!", 80);
  ASSERT_GE(lines.size(), 2u);
  for (const CaptionLine& line : lines) {
    EXPECT_LE(line.width, 80.0f) << line.text;
    EXPECT_NE(line.text.front(), ' ');
    EXPECT_NE(line.text.back(), ' ');
  }
  auto broken = captionLines(font, 19, "Select\nGroup", 0);
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[0].text, "Select");
  EXPECT_EQ(broken[1].text, "Group");
}

TEST_F(ImGuiGuiTest, CentredCaptionSitsInTheMiddleOfItsRectangle) {
  const Rect rect{200, 100, 90, 120};
  frame([&] { gui_->label(rect, "Reset All Groups!", commandStyle()); });
  ImRect drawn = drawnWith(ImGui::GetIO().Fonts->TexID);
  EXPECT_NEAR(drawn.GetCenter().x, 245.0f, 2.0f);
  EXPECT_NEAR(drawn.GetCenter().y, 160.0f, 2.0f);
  EXPECT_LE(drawn.GetWidth(), 90.0f);
  EXPECT_GT(drawn.GetHeight(), 2.0f * 19.0f * 0.8f);  // wrapped onto two lines or more
}

}  // namespace
}  // namespace plectrum::desktop
