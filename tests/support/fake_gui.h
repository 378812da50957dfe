// An in-memory GUI that records every control of a pass and clicks, types and scrolls as a test
// arranges. Call beginPass() before each DrawMenus.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui.h"

namespace plectrum::fake {

enum class ControlKind {
  Label,
  Button,
  ImageButton,
  DrawTexture,
  TextField,
  Window,
  ScrollbarSizes,
  BeginScrollView,
  EndScrollView,
  BeginVertical,
  EndVertical,
  BeginHorizontal,
  EndHorizontal,
  FlexibleSpace,
  Space,
  LayoutLabel,
  LayoutButton,
  LayoutImageButton,
  ChordBox
};

struct Control {
  ControlKind kind = ControlKind::Label;
  Rect rect;  // absolute controls: the rectangle; layout controls: (0, 0, width, height)
  std::string caption;
  Texture image;
  std::optional<GuiStyle> style;  // nullopt: the default look
  int windowId = 0;
  WindowLook look = WindowLook::Framed;
  int maxLength = 0;
  std::string refused;  // characters a text field refuses
  Vec2 vector;  // scroll view: its position; scroll bar sizes: (vertical width, horizontal height)
  ChordBoxView chordBox;  // chord box: what it shows
  int depth = 0;          // nesting of windows, scroll views and groups
  bool clicked = false;

  bool clickable() const {
    return kind == ControlKind::Button || kind == ControlKind::ImageButton ||
           kind == ControlKind::LayoutButton || kind == ControlKind::LayoutImageButton;
  }
};

class FakeGui : public Gui {
 public:
  void label(Rect rect, const std::string& text, const GuiStyle& style) override;
  bool button(Rect rect, const std::string& text, const GuiStyle& style) override;
  bool imageButton(Rect rect, Texture image, const GuiStyle& style) override;
  void drawTexture(Rect rect, Texture image) override;
  std::string textField(Rect rect, const std::string& text, int maxLength,
                        std::string_view refusedCharacters, const GuiStyle& style) override;
  Rect window(int id, Rect rect, const std::function<void(int)>& draw, const std::string& title,
              WindowLook look) override;
  void setScrollbarSizes(float verticalWidth, float horizontalHeight) override;
  Vec2 beginScrollView(Vec2 scrollPosition) override;
  void endScrollView() override;
  void beginVertical() override;
  void endVertical() override;
  void beginHorizontal() override;
  void endHorizontal() override;
  void flexibleSpace() override;
  void space(float pixels) override;
  void layoutLabel(const std::string& text, const GuiStyle& style, float width,
                   float height) override;
  bool layoutButton(const std::string& text, const GuiStyle& style, float width,
                    float height) override;
  bool layoutImageButton(Texture image, const GuiStyle* style, float width, float height) override;
  std::string layoutTextField(const std::string& text, int maxLength,
                              std::string_view refusedCharacters, const GuiStyle& style,
                              float width, float height) override;
  void chordBox(Rect rect, const ChordBoxView& box, const GuiStyle& style) override;
  // Every character as wide as kCharacterWidth of the font size.
  float textWidth(const std::string& text, const GuiStyle& style) override;
  static constexpr float kCharacterWidth = 0.6f;

  // ---- Test side ----
  void beginPass();
  const std::vector<Control>& controls() const { return controls_; }

  // In the next pass, the occurrence-th clickable control with this caption (or image, or
  // rectangle) reports a click. One click per pass, as with a real pointer.
  void clickCaption(const std::string& caption, int occurrence = 0);
  void clickImage(Texture image, int occurrence = 0);
  void clickRect(Rect rect);
  // In the next pass, the occurrence-th text field returns this text instead of its own.
  void typeText(const std::string& text, int occurrence = 0);
  // In the next pass, the occurrence-th scroll view returns this position.
  void scrollTo(Vec2 position, int occurrence = 0);

  const Control* find(const std::string& caption, int occurrence = 0) const;
  std::vector<const Control*> all(ControlKind kind) const;
  std::vector<std::string> captions(ControlKind kind) const;
  // After a pass: the arranged click found no matching control.
  bool clickMissed() const { return armedClick_.has_value(); }

 private:
  struct PendingClick {
    std::optional<std::string> caption;
    std::optional<Texture> image;
    std::optional<Rect> rect;
    int occurrence = 0;
    int seen = 0;
  };
  struct PendingText {
    std::string text;
    int occurrence = 0;
  };
  struct PendingScroll {
    Vec2 position;
    int occurrence = 0;
  };

  Control& record(Control control);
  bool takeClick(Control& control);

  std::vector<Control> controls_;
  int depth_ = 0;
  int textFieldsSeen_ = 0;
  int scrollViewsSeen_ = 0;
  std::optional<PendingClick> click_;
  std::optional<PendingClick> armedClick_;
  std::optional<PendingText> text_;
  std::optional<PendingText> armedText_;
  std::optional<PendingScroll> scroll_;
  std::optional<PendingScroll> armedScroll_;
};

}  // namespace plectrum::fake
