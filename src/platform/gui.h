// The immediate-mode GUI in which all menus are drawn. Every call draws one control in the
// current pass; a button returns true in the pass in which it is clicked.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plectrum {

enum class TextAnchor { UpperLeft, MiddleCenter };
enum class FontStyle { Normal, Bold };

struct GuiStyle {
  Font font;
  int fontSize = 0;  // pixels; 0 means the platform's default size
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool wordWrap = false;
  Color textColor;  // the normal text colour
  bool operator==(const GuiStyle&) const = default;
};

// Framed: the default window look. Bare: no frame and no background.
enum class WindowLook { Framed, Bare };

// A chord box as guitarists draw one: six strings side by side, fretRows frets from firstFret
// down, and above or on each string an "x" (not played), an "o" (open) or a dot at its fret.
struct ChordBoxView {
  std::array<int, 6> frets{};  // the strings left to right: -1 not played, 0 open, else a fret
  int firstFret = 1;           // the top row's fret: 1 draws the nut, any other shows its number
  int fretRows = 4;
  bool operator==(const ChordBoxView&) const = default;
};

class Gui {
 public:
  virtual ~Gui() = default;

  // Controls at absolute rectangles (pixels from the top left corner). A "\n" in a caption
  // starts a new line.
  virtual void label(Rect rect, const std::string& text, const GuiStyle& style) = 0;
  virtual bool button(Rect rect, const std::string& text, const GuiStyle& style) = 0;
  virtual bool imageButton(Rect rect, Texture image, const GuiStyle& style) = 0;
  virtual void drawTexture(Rect rect, Texture image) = 0;  // stretched over rect
  // Returns the text as edited in this pass. maxLength counts characters, not bytes, and limits
  // typing only: a longer text is shown and returned whole until the user shortens it. The
  // field refuses the ASCII characters in refusedCharacters, typed or pasted.
  virtual std::string textField(Rect rect, const std::string& text, int maxLength,
                                std::string_view refusedCharacters, const GuiStyle& style) = 0;
  // Draws a window whose content comes from draw(id); returns its rectangle after any move.
  virtual Rect window(int id, Rect rect, const std::function<void(int)>& draw,
                      const std::string& title, WindowLook look) = 0;
  // Fixed width of the vertical scroll bar and its thumb, fixed height of the horizontal ones;
  // they stay in force for the windows opened after the call.
  virtual void setScrollbarSizes(float verticalWidth, float horizontalHeight) = 0;

  // Automatic layout, inside a window. Sizes are fixed widths and heights in pixels.
  virtual Vec2 beginScrollView(Vec2 scrollPosition) = 0;  // returns the new position
  virtual void endScrollView() = 0;
  virtual void beginVertical() = 0;
  virtual void endVertical() = 0;
  virtual void beginHorizontal() = 0;
  virtual void endHorizontal() = 0;
  virtual void flexibleSpace() = 0;  // takes a share of the row's spare width
  virtual void space(float pixels) = 0;
  virtual void layoutLabel(const std::string& text, const GuiStyle& style, float width,
                           float height) = 0;
  virtual bool layoutButton(const std::string& text, const GuiStyle& style, float width,
                            float height) = 0;
  // style nullptr: the platform's default button look.
  virtual bool layoutImageButton(Texture image, const GuiStyle* style, float width,
                                 float height) = 0;
  // A text field placed by the layout, as textField is at a rectangle.
  virtual std::string layoutTextField(const std::string& text, int maxLength,
                                      std::string_view refusedCharacters, const GuiStyle& style,
                                      float width, float height) = 0;

  // A chord box filling rect, its lines, marks and position number in the style's text colour
  // and font.
  virtual void chordBox(Rect rect, const ChordBoxView& box, const GuiStyle& style) = 0;
  // The width in pixels of a caption's widest line ("\n" starts a line) in the style's font and
  // size, unwrapped: what a control of that style covers of its rectangle.
  virtual float textWidth(const std::string& text, const GuiStyle& style) = 0;
};

}  // namespace plectrum
