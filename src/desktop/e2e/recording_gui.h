// A Gui that forwards every call to the real one and remembers where each control of the last
// pass landed on screen, so end-to-end tests can find a button by its caption and click it with
// the real pointer.
#pragma once

#include <string>
#include <vector>

#include "desktop/gui/imgui_gui.h"
#include "platform/gui.h"

namespace plectrum::desktop {

struct RecordedControl {
  std::string kind;     // "button", "image", "label", "field", "thumb"
  std::string caption;  // the caption, "texture:ID" for an image, "vertical" or "horizontal"
  Rect rect;            // screen pixels from the top left
};

class RecordingGui : public Gui {
 public:
  explicit RecordingGui(ImGuiGui& inner) : inner_(inner) {}

  // Called before each pass with the screen mode it draws. After a frame, controls() holds its
  // last pass, the one that drew, and passMode() the mode that pass began in: a click handled
  // inside the pass can change the mode before the next frame draws the new screen.
  void beginPass(std::string mode) {
    controls_.clear();
    passMode_ = std::move(mode);
  }
  const std::vector<RecordedControl>& controls() const { return controls_; }
  const std::string& passMode() const { return passMode_; }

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
  float textWidth(const std::string& text, const GuiStyle& style) override {
    return inner_.textWidth(text, style);
  }

 private:
  void record(std::string kind, std::string caption, Rect rect);
  void recordLastItem(std::string kind, std::string caption);

  ImGuiGui& inner_;
  std::vector<RecordedControl> controls_;
  std::string passMode_;
};

}  // namespace plectrum::desktop
