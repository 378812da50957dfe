// The Dear ImGui GUI: passes, absolute controls and windows; see imgui_gui.h.
#include "desktop/gui/imgui_gui.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "desktop/gui/gui_caption.h"
#include "desktop/gui/gui_theme.h"

namespace plectrum::desktop {

namespace {

// Runs the menu callback twice a frame over one layout engine: once to measure, once to draw
// through Dear ImGui and take clicks. runPass opens a borderless full-screen window for the second
// pass, and window nests further ones, each with its own layout frame and origin. A button's
// rectangle is turned into screen pixels, given an id by itemId and handed to press, which notes
// its visible part. These notes are swapped in when the pass ends, so controlAt answers for the
// last finished frame.
constexpr ImGuiWindowFlags kScreenFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
    ImGuiWindowFlags_NoScrollWithMouse;

// NoTitleBar and NoBackground are absent here because window adds them per call.
constexpr ImGuiWindowFlags kWindowFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
    ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;

// The product is cut to a whole number and kept at 8 or more: a height of 720 gives 28, and 150
// gives 8 rather than 6.
int defaultFontSize(int screenHeight) {
  return std::max(8, static_cast<int>(static_cast<float>(screenHeight) * 0.04f));
}

}  // namespace

ImGuiGui::ImGuiGui(int screenHeight, TextureResolver textures)
    : ImGuiGui(screenHeight, menuFontSizes(screenHeight), std::move(textures)) {}

ImGuiGui::ImGuiGui(int screenHeight, std::vector<int> fontSizes, TextureResolver textures)
    : textures_(std::move(textures)) {
  ImGuiIO& io = ImGui::GetIO();
  // A null name stops Dear ImGui from reading or writing its settings file.
  io.IniFilename = nullptr;
  fonts_.build(*io.Fonts, fontSizes, defaultFontSize(screenHeight));
  io.FontDefault = fonts_.nearest(0);
  applyTheme(ImGui::GetStyle(), static_cast<float>(screenHeight));
}

void ImGuiGui::resize(int screenHeight) {
  ImGuiIO& io = ImGui::GetIO();
  // Clear destroys the atlas's fonts, so an ImFont pointer taken earlier is dead and FontDefault
  // has to be set again below.
  io.Fonts->Clear();
  fonts_.build(*io.Fonts, menuFontSizes(screenHeight), defaultFontSize(screenHeight));
  io.FontDefault = fonts_.nearest(0);
  applyTheme(ImGui::GetStyle(), static_cast<float>(screenHeight));
}

// ---- Passes ----

void ImGuiGui::runPasses(const std::function<void()>& drawMenus) {
  // Reset once for both passes; press then only ever adds to it.
  clicked_ = false;
  runPass(true, drawMenus);
  runPass(false, drawMenus);
}

void ImGuiGui::runPass(bool measuring, const std::function<void()>& drawMenus) {
  // Comes first because drawing() reads the measuring state from the layout engine.
  layout_.beginPass(measuring);
  windowDepth_ = 0;
  windowSeen_ = false;
  scrollBase_ = 0;
  scrolls_.clear();
  frameOrigins_.clear();
  // Repeat counts restart with each pass, so a control drawn in the same order gets the same id
  // every frame.
  idUses_.clear();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  if (!measuring) {
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(display);
    // Begin reads these two values, so they are popped right after it and do not reach windows
    // opened by the menus.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##plectrum.screen", nullptr, kScreenFlags);
    ImGui::PopStyleVar(2);
    // After last frame's swap this holds an older list, which must go before new controls are
    // noted.
    controls_.clear();
    fields_.clear();
  }
  // Pushed and popped together with the layout frame, so the last origin always belongs to the
  // innermost frame.
  frameOrigins_.push_back(ImVec2(0.0f, 0.0f));
  layout_.beginFrame(display.x);
  if (drawMenus) drawMenus();
  while (!scrolls_.empty()) endScrollView();
  layout_.endFrame();
  frameOrigins_.pop_back();
  if (!measuring) {
    ImGui::End();
    // Swapped only once the pass is complete, so a query made from inside the menus still sees the
    // previous frame in full.
    shownControls_.swap(controls_);
    shownFields_.swap(fields_);
  }
}

// Right and bottom edges are outside: x 10 with width 20 covers 10 up to, but not including, 30.
bool ImGuiGui::controlAt(Vec2 point) const {
  return std::any_of(shownControls_.begin(), shownControls_.end(), [point](const Rect& r) {
    return point.x >= r.x && point.y >= r.y && point.x < r.x + r.width && point.y < r.y + r.height;
  });
}

// ---- Helpers ----

ImDrawList& ImGuiGui::drawList() const {
  // The screen window lies beneath the other windows, so once one has been drawn, later controls
  // outside windows go to the foreground list to appear above it.
  if (windowDepth_ == 0 && windowSeen_) return *ImGui::GetForegroundDrawList();
  return *ImGui::GetWindowDrawList();
}

ImRect ImGuiGui::toScreen(Rect rect) const {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // Scrolling moves content up: in a window at y 50 scrolled by 30, a rectangle at y 40 lands at
  // 60.
  ImVec2 origin(window->Pos.x - window->Scroll.x, window->Pos.y - window->Scroll.y);
  return ImRect(origin.x + rect.x, origin.y + rect.y, origin.x + rect.x + rect.width,
                origin.y + rect.y + rect.height);
}

ImRect ImGuiGui::layoutRect(Rect local) const {
  // Relative to the innermost layout frame, so a frame must be open.
  ImVec2 origin = frameOrigins_.back();
  return ImRect(origin.x + local.x, origin.y + local.y, origin.x + local.x + local.width,
                origin.y + local.y + local.height);
}

// Identities follow the kind and place of a control, so a control keeps its press while its
// caption changes; repeats of one place in one window are numbered.
ImGuiID ImGuiGui::itemId(char kind, Rect rect) {
  // One decimal is kept, so x 10.01 and 10.04 give the same key and are told apart only by the
  // repeat count.
  char key[96];
  std::snprintf(key, sizeof key, "%c%.1f,%.1f,%.1f,%.1f", kind, rect.x, rect.y, rect.width,
                rect.height);
  // GetID also hashes in the current window's id stack, so equal keys in different windows do not
  // collide.
  ImGuiID base = ImGui::GetID(key);
  // The first use keeps the plain id and the second hashes the number 1 into it; the numbering
  // therefore depends on drawing order.
  int uses = idUses_[base]++;
  return uses == 0 ? base : ImHashData(&uses, sizeof uses, base);
}

ImFont& ImGuiGui::fontFor(const GuiStyle& style) const {
  ImFont* font = fonts_.nearest(style.fontSize);
  return font != nullptr ? *font : *ImGui::GetFont();
}

ImTextureID ImGuiGui::textureOf(Texture image) const {
  // The resolver is tested as well, since calling an empty std::function throws.
  if (!image.valid() || !textures_) return nullptr;
  return textures_(image);
}

// shown: the button is drawn; a captionless hot area takes its clicks but is not seen.
bool ImGuiGui::press(const ImRect& bb, ImGuiID id, bool* hovered, bool* held, bool shown) {
  *hovered = *held = false;
  // ItemAdd refuses an item that is clipped away; it then takes no click and is not noted as a
  // control.
  if (!ImGui::ItemAdd(bb, id)) return false;
  if (shown) noteControl(bb);
  bool pressed = ImGui::ButtonBehavior(bb, id, hovered, held);
  clicked_ = clicked_ || pressed;
  return pressed;
}

// Only the part inside the window's clip rectangle is on screen (a list scrolled in its view).
void ImGuiGui::noteControl(const ImRect& bb) {
  ImRect visible = bb;
  // ClipWithFull clamps both corners, so a rectangle wholly outside shrinks to no area and is
  // dropped by the test below.
  visible.ClipWithFull(ImGui::GetCurrentWindow()->ClipRect);
  if (visible.GetWidth() > 0.0f && visible.GetHeight() > 0.0f) {
    controls_.push_back({visible.Min.x, visible.Min.y, visible.GetWidth(), visible.GetHeight()});
  }
}

bool ImGuiGui::captionButton(const ImRect& bb, ImGuiID id, const std::string& text,
                             const GuiStyle& style, float roomWidth) {
  // Word wrapping is tested first, so a wrapping style with an empty caption still looks like a
  // button and is noted as a control.
  ButtonLook look = style.wordWrap ? ButtonLook::Command
                    : text.empty() ? ButtonLook::Hidden
                                   : ButtonLook::Flat;
  bool hovered = false;
  bool held = false;
  // Runs before painting because the look depends on the hover and press state it fills in.
  bool pressed = press(bb, id, &hovered, &held, look != ButtonLook::Hidden);
  ImDrawList& list = drawList();
  paintButton(list, bb, look, hovered, held && hovered);
  paintCaption(list, fontFor(style), bb, text, style, fonts_.defaultSize(), roomWidth);
  return pressed;
}

// style nullptr: the image sits inside a command button; otherwise it fills the rectangle.
bool ImGuiGui::pictureButton(const ImRect& bb, ImGuiID id, Texture image, const GuiStyle* style) {
  bool hovered = false;
  bool held = false;
  bool pressed = press(bb, id, &hovered, &held, true);
  held = held && hovered;  // a press dragged off the button shows as released
  ImDrawList& list = drawList();
  ImTextureID texture = textureOf(image);
  if (texture == nullptr || style == nullptr) {
    paintButton(list, bb, ButtonLook::Command, hovered, held);
    // Without a texture the plain button remains, and its click still counts.
    if (texture == nullptr) return pressed;
    // The margin is 8% of the shorter side, at least 2 pixels: a 100 by 50 button gets 4.
    float pad = std::max(2.0f, 0.08f * std::min(bb.GetWidth(), bb.GetHeight()));
    list.AddImage(texture, ImVec2(bb.Min.x + pad, bb.Min.y + pad),
                  ImVec2(bb.Max.x - pad, bb.Max.y - pad));
    return pressed;
  }
  list.AddImage(texture, bb.Min, bb.Max);
  paintImageFeedback(list, bb, hovered, held);
  return pressed;
}

// ---- Absolute controls ----

void ImGuiGui::label(Rect rect, const std::string& text, const GuiStyle& style) {
  if (!drawing()) return;
  // FLT_MAX as the room means the caption is never made smaller to fit a width.
  paintCaption(drawList(), fontFor(style), toScreen(rect), text, style, fonts_.defaultSize(),
               FLT_MAX);
}

bool ImGuiGui::button(Rect rect, const std::string& text, const GuiStyle& style) {
  // In the measuring pass no click is reported, so the menus' reaction to one runs only once a
  // frame.
  if (!drawing()) return false;
  return captionButton(toScreen(rect), itemId('b', rect), text, style, FLT_MAX);
}

bool ImGuiGui::imageButton(Rect rect, Texture image, const GuiStyle& style) {
  if (!drawing()) return false;
  return pictureButton(toScreen(rect), itemId('i', rect), image, &style);
}

float ImGuiGui::textWidth(const std::string& text, const GuiStyle& style) {
  float size = static_cast<float>(style.fontSize > 0 ? style.fontSize : fonts_.defaultSize());
  float widest = 0.0f;
  // A wrap width of 0 breaks only at line breaks, so the result is the widest written line. It
  // works in both passes.
  for (const CaptionLine& line : captionLines(fontFor(style), size, text, 0.0f)) {
    widest = std::max(widest, line.width);
  }
  return widest;
}

void ImGuiGui::drawTexture(Rect rect, Texture image) {
  if (!drawing()) return;
  ImTextureID texture = textureOf(image);
  if (texture == nullptr) return;
  ImRect bb = toScreen(rect);
  drawList().AddImage(texture, bb.Min, bb.Max);
}

void ImGuiGui::setScrollbarSizes(float verticalWidth, float horizontalHeight) {
  verticalBar_ = std::max(0.0f, verticalWidth);
  horizontalBar_ = std::max(0.0f, horizontalHeight);
}

// ---- Windows ----

Rect ImGuiGui::window(int id, Rect rect, const std::function<void(int)>& draw,
                      const std::string& title, WindowLook look) {
  std::size_t outerScrollBase = scrollBase_;
  // Scroll views already open belong outside this window; the closing loop below stops at this
  // mark and leaves them alone.
  scrollBase_ = scrolls_.size();
  ImVec2 origin(rect.x, rect.y);
  float width = rect.width;
  if (drawing()) {
    bool bare = look == WindowLook::Bare;
    ImGuiWindowFlags flags = kWindowFlags;
    if (title.empty()) flags |= ImGuiWindowFlags_NoTitleBar;
    if (bare) flags |= ImGuiWindowFlags_NoBackground;
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::SetNextWindowPos(origin);
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, bare ? 0.0f : style.WindowBorderSize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, bare ? ImVec2(0, 0) : style.WindowPadding);
    // Dear ImGui takes the id only from "###" on, so a window keeps its identity while its title
    // changes.
    std::string name = title + "###plectrum.window." + std::to_string(id);
    ImGui::Begin(name.c_str(), nullptr, flags);
    ImGui::PopStyleVar(2);
    // Layout starts below the title bar and inside the padding, with the width that is left there.
    origin = ImGui::GetCursorScreenPos();
    width = ImGui::GetContentRegionAvail().x;
  }
  ++windowDepth_;
  frameOrigins_.push_back(origin);
  layout_.beginFrame(width);
  // Called in both passes, so the rows inside the window are measured before they are drawn.
  if (draw) draw(id);
  while (scrolls_.size() > scrollBase_) endScrollView();
  layout_.endFrame();
  frameOrigins_.pop_back();
  --windowDepth_;
  if (drawing()) {
    ImGui::End();
    // Set after End, so that drawList switches to the foreground for whatever follows outside
    // windows.
    windowSeen_ = true;
  }
  // Restored so that an enclosing window closes its own scroll views correctly.
  scrollBase_ = outerScrollBase;
  return rect;
}

}  // namespace plectrum::desktop
