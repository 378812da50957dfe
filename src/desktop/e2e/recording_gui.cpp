// Forwarding with a record of where each control was drawn.
#include "desktop/e2e/recording_gui.h"

#include <imgui.h>

namespace plectrum::desktop {

namespace {
// Images have no text, so the texture's id stands in: id 7 gives "texture:7". Two buttons showing
// the same texture get the same caption.
std::string textureCaption(Texture image) {
  return "texture:" + std::to_string(image.id);
}
}  // namespace

// Entries stay in the order they were drawn, duplicates included, and pile up until beginPass()
// empties the list.
void RecordingGui::record(std::string kind, std::string caption, Rect rect) {
  controls_.push_back({std::move(kind), std::move(caption), rect});
}

// Layout controls get their place from Dear ImGui's last item, in screen pixels.
void RecordingGui::recordLastItem(std::string kind, std::string caption) {
  // Without a Dear ImGui context there is no last item to ask about, so the control goes
  // unrecorded.
  if (ImGui::GetCurrentContext() == nullptr) return;
  ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  // Two corners become a corner and a size: (10, 20) to (110, 50) is stored as {10, 20, 100, 30}.
  record(std::move(kind), std::move(caption), {min.x, min.y, max.x - min.x, max.y - min.y});
}

void RecordingGui::label(Rect rect, const std::string& text, const GuiStyle& style) {
  inner_.label(rect, text, style);
  record("label", text, rect);
}

bool RecordingGui::button(Rect rect, const std::string& text, const GuiStyle& style) {
  // The result is held back so the button is recorded whether or not it was clicked, and before
  // the caller can act on the click.
  bool clicked = inner_.button(rect, text, style);
  record("button", text, rect);
  return clicked;
}

bool RecordingGui::imageButton(Rect rect, Texture image, const GuiStyle& style) {
  bool clicked = inner_.imageButton(rect, image, style);
  record("image", textureCaption(image), rect);
  return clicked;
}

// "-1|0|2|2|2|0 from 1 rows 4": the strings left to right, the top row's fret, the rows.
void RecordingGui::chordBox(Rect rect, const ChordBoxView& box, const GuiStyle& style) {
  inner_.chordBox(rect, box, style);
  std::string caption;
  // The bar goes before each fret except the first, which finds the caption still empty.
  for (int fret : box.frets) caption += (caption.empty() ? "" : "|") + std::to_string(fret);
  caption += " from " + std::to_string(box.firstFret) + " rows " + std::to_string(box.fretRows);
  record("chordbox", caption, rect);
}

// A plain picture leaves no entry in controls(); a texture is recorded when it is drawn as a
// button.
void RecordingGui::drawTexture(Rect rect, Texture image) {
  inner_.drawTexture(rect, image);
}

std::string RecordingGui::textField(Rect rect, const std::string& text, int maxLength,
                                    std::string_view refusedCharacters, const GuiStyle& style) {
  std::string edited = inner_.textField(rect, text, maxLength, refusedCharacters, style);
  // The caption is the text the field was given, not what this pass's typing made of it. An edit
  // shows up in the record once the caller passes the edited text back in.
  record("field", text, rect);
  return edited;
}

// The window itself is not recorded. Its callback goes through untouched, so the controls inside
// are recorded only if the callback draws them through this object rather than the inner one.
Rect RecordingGui::window(int id, Rect rect, const std::function<void(int)>& draw,
                          const std::string& title, WindowLook look) {
  return inner_.window(id, rect, draw, title, look);
}

void RecordingGui::setScrollbarSizes(float verticalWidth, float horizontalHeight) {
  inner_.setScrollbarSizes(verticalWidth, horizontalHeight);
}

Vec2 RecordingGui::beginScrollView(Vec2 scrollPosition) {
  return inner_.beginScrollView(scrollPosition);
}

void RecordingGui::endScrollView() {
  inner_.endScrollView();
  // Asked for after the inner call has ended the view. A view that reports no thumbs adds nothing,
  // and one with both adds two entries.
  for (const ImGuiGui::ScrollThumb& thumb : inner_.lastScrollThumbs()) {
    record("thumb", thumb.vertical ? "vertical" : "horizontal", thumb.rect);
  }
}
void RecordingGui::beginVertical() {
  inner_.beginVertical();
}
void RecordingGui::endVertical() {
  inner_.endVertical();
}
void RecordingGui::beginHorizontal() {
  inner_.beginHorizontal();
}
void RecordingGui::endHorizontal() {
  inner_.endHorizontal();
}
void RecordingGui::flexibleSpace() {
  inner_.flexibleSpace();
}
void RecordingGui::space(float pixels) {
  inner_.space(pixels);
}

void RecordingGui::layoutLabel(const std::string& text, const GuiStyle& style, float width,
                               float height) {
  inner_.layoutLabel(text, style, width, height);  // captions only: nothing to click
}

bool RecordingGui::layoutButton(const std::string& text, const GuiStyle& style, float width,
                                float height) {
  bool clicked = inner_.layoutButton(text, style, width, height);
  // Must come straight after the inner call: another Dear ImGui item in between would become the
  // last item, and its place would be stored under this caption.
  recordLastItem("button", text);
  return clicked;
}

bool RecordingGui::layoutImageButton(Texture image, const GuiStyle* style, float width,
                                     float height) {
  bool clicked = inner_.layoutImageButton(image, style, width, height);
  recordLastItem("image", textureCaption(image));
  return clicked;
}

std::string RecordingGui::layoutTextField(const std::string& text, int maxLength,
                                          std::string_view refusedCharacters, const GuiStyle& style,
                                          float width, float height) {
  std::string edited =
      inner_.layoutTextField(text, maxLength, refusedCharacters, style, width, height);
  // As in textField(), the caption is the text before this pass's edit.
  recordLastItem("field", text);
  return edited;
}

}  // namespace plectrum::desktop
