// The recording GUI of the in-memory platform.
#include "support/fake_gui.h"

#include <algorithm>

#include "platform/utf8_text.h"

namespace plectrum::fake {

// Turns the drawing calls of a pass into a list of records, and answers them with the input a test
// arranged beforehand. A click, a typed text or a scroll waits in its pending slot until
// beginPass() moves it to the armed slot, where the control that fits takes it and empties the
// slot. A test therefore arranges input, calls beginPass(), lets the menus draw, and then queries
// the records, which stand in call order. The nesting depth and the counts of text fields and
// scroll views start at zero in each pass.
void FakeGui::beginPass() {
  controls_.clear();
  depth_ = 0;
  textFieldsSeen_ = 0;
  scrollViewsSeen_ = 0;
  armedClick_ = std::move(click_);
  // Moving from an optional leaves it engaged, so without the reset the same click would be armed
  // again in the next pass.
  click_.reset();
  armedText_ = std::move(text_);
  text_.reset();
  armedScroll_ = std::move(scroll_);
  scroll_.reset();
}

// The reference points into controls_ and holds only until the next record() or beginPass(), so
// callers use it at once.
Control& FakeGui::record(Control control) {
  control.depth = depth_;
  controls_.push_back(std::move(control));
  return controls_.back();
}

bool FakeGui::takeClick(Control& control) {
  if (!armedClick_) return false;
  PendingClick& wanted = *armedClick_;
  // Image buttons are recorded with an empty caption; the image test keeps a click on an empty
  // caption from landing on one.
  bool matches = (wanted.caption && control.caption == *wanted.caption && !control.image.valid()) ||
                 (wanted.image && control.image == *wanted.image) ||
                 (wanted.rect && control.rect == *wanted.rect);
  if (!matches) return false;
  // Counts the matches passed over. With occurrence 1, the first match compares 0 < 1 and is
  // skipped, the second compares 1 < 1 and takes the click.
  if (wanted.seen++ < wanted.occurrence) return false;
  armedClick_.reset();
  control.clicked = true;
  return true;
}

void FakeGui::label(Rect rect, const std::string& text, const GuiStyle& style) {
  record({.kind = ControlKind::Label, .rect = rect, .caption = text, .style = style});
}

bool FakeGui::button(Rect rect, const std::string& text, const GuiStyle& style) {
  return takeClick(
      record({.kind = ControlKind::Button, .rect = rect, .caption = text, .style = style}));
}

bool FakeGui::imageButton(Rect rect, Texture image, const GuiStyle& style) {
  return takeClick(
      record({.kind = ControlKind::ImageButton, .rect = rect, .image = image, .style = style}));
}

void FakeGui::chordBox(Rect rect, const ChordBoxView& box, const GuiStyle& style) {
  record({.kind = ControlKind::ChordBox, .rect = rect, .style = style, .chordBox = box});
}

// The widest line decides: "ab\nabcd" at font size 10 gives 0.6 * 10 * 4 = 24. Empty text runs the
// loop once and gives 0.
float FakeGui::textWidth(const std::string& text, const GuiStyle& style) {
  int widest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, utf8Length(std::string_view(text).substr(start, end - start)));
    // Steps over the line break; after the last line this is size + 1, which ends the loop.
    start = end + 1;
  }
  return kCharacterWidth * static_cast<float>(style.fontSize) * static_cast<float>(widest);
}

void FakeGui::drawTexture(Rect rect, Texture image) {
  record({.kind = ControlKind::DrawTexture, .rect = rect, .image = image});
}

std::string FakeGui::textField(Rect rect, const std::string& text, int maxLength,
                               std::string_view refusedCharacters, const GuiStyle& style) {
  record({.kind = ControlKind::TextField,
          .rect = rect,
          .caption = text,
          .style = style,
          .maxLength = maxLength,
          .refused = std::string(refusedCharacters)});
  // Each field advances the count, whether or not it takes the text, so occurrence is the field's
  // place in the pass. The typed text comes back as arranged; the length limit and refused
  // characters are recorded, not applied.
  int index = textFieldsSeen_++;
  if (armedText_ && armedText_->occurrence == index) {
    std::string typed = armedText_->text;
    armedText_.reset();
    return typed;
  }
  return text;
}

Rect FakeGui::window(int id, Rect rect, const std::function<void(int)>& draw,
                     const std::string& title, WindowLook look) {
  record(
      {.kind = ControlKind::Window, .rect = rect, .caption = title, .windowId = id, .look = look});
  ++depth_;
  // Runs the content before returning, so the controls inside follow the window's record, one
  // level deeper.
  draw(id);
  --depth_;
  return rect;
}

void FakeGui::setScrollbarSizes(float verticalWidth, float horizontalHeight) {
  record({.kind = ControlKind::ScrollbarSizes, .vector = {verticalWidth, horizontalHeight}});
}

Vec2 FakeGui::beginScrollView(Vec2 scrollPosition) {
  record({.kind = ControlKind::BeginScrollView, .vector = scrollPosition});
  ++depth_;
  int index = scrollViewsSeen_++;
  if (armedScroll_ && armedScroll_->occurrence == index) {
    // The record keeps the position the caller passed in; the arranged one shows only in the
    // return value.
    Vec2 moved = armedScroll_->position;
    armedScroll_.reset();
    return moved;
  }
  return scrollPosition;
}

void FakeGui::endScrollView() {
  // Going back up before recording gives the end marker the same depth as its begin marker. The
  // groups below do likewise.
  --depth_;
  record({.kind = ControlKind::EndScrollView});
}

void FakeGui::beginVertical() {
  record({.kind = ControlKind::BeginVertical});
  ++depth_;
}

void FakeGui::endVertical() {
  --depth_;
  record({.kind = ControlKind::EndVertical});
}

void FakeGui::beginHorizontal() {
  record({.kind = ControlKind::BeginHorizontal});
  ++depth_;
}

void FakeGui::endHorizontal() {
  --depth_;
  record({.kind = ControlKind::EndHorizontal});
}

void FakeGui::flexibleSpace() {
  record({.kind = ControlKind::FlexibleSpace});
}

void FakeGui::space(float pixels) {
  // The gap's direction depends on the enclosing group, so the size is stored as both width and
  // height.
  record({.kind = ControlKind::Space, .rect = {0, 0, pixels, pixels}});
}

void FakeGui::layoutLabel(const std::string& text, const GuiStyle& style, float width,
                          float height) {
  record({.kind = ControlKind::LayoutLabel,
          .rect = {0, 0, width, height},
          .caption = text,
          .style = style});
}

bool FakeGui::layoutButton(const std::string& text, const GuiStyle& style, float width,
                           float height) {
  return takeClick(record({.kind = ControlKind::LayoutButton,
                           .rect = {0, 0, width, height},
                           .caption = text,
                           .style = style}));
}

bool FakeGui::layoutImageButton(Texture image, const GuiStyle* style, float width, float height) {
  Control control{
      .kind = ControlKind::LayoutImageButton, .rect = {0, 0, width, height}, .image = image};
  // Without a style the field stays nullopt, which tells the default look from an explicit one.
  if (style) control.style = *style;
  return takeClick(record(std::move(control)));
}

// Replaces any click still waiting, whether by caption, image or rectangle, and starts its count
// of matches at zero.
void FakeGui::clickCaption(const std::string& caption, int occurrence) {
  click_ = PendingClick{.caption = caption, .occurrence = occurrence};
}

void FakeGui::clickImage(Texture image, int occurrence) {
  click_ = PendingClick{.image = image, .occurrence = occurrence};
}

void FakeGui::clickRect(Rect rect) {
  click_ = PendingClick{.rect = rect};
}

void FakeGui::typeText(const std::string& text, int occurrence) {
  text_ = PendingText{text, occurrence};
}

void FakeGui::scrollTo(Vec2 position, int occurrence) {
  scroll_ = PendingScroll{position, occurrence};
}

const Control* FakeGui::find(const std::string& caption, int occurrence) const {
  for (const Control& control : controls_) {
    // The count goes down only on a caption match, because && stops at the first false operand.
    // Controls of every kind count, including labels and windows.
    if (control.caption == caption && occurrence-- == 0) return &control;
  }
  return nullptr;
}

// The pointers lead into controls_, so they end with the next beginPass(); captions() returns
// copies that outlive it.
std::vector<const Control*> FakeGui::all(ControlKind kind) const {
  std::vector<const Control*> found;
  for (const Control& control : controls_) {
    if (control.kind == kind) found.push_back(&control);
  }
  return found;
}

std::vector<std::string> FakeGui::captions(ControlKind kind) const {
  std::vector<std::string> found;
  for (const Control* control : all(kind)) found.push_back(control->caption);
  return found;
}

std::string FakeGui::layoutTextField(const std::string& text, int maxLength,
                                     std::string_view refusedCharacters, const GuiStyle& style,
                                     float width, float height) {
  // Shares the record kind and the count with textField(), so typeText() numbers both sorts of
  // field in one sequence.
  return textField({0, 0, width, height}, text, maxLength, refusedCharacters, style);
}

}  // namespace plectrum::fake
