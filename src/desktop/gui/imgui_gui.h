// The GUI platform on Dear ImGui 1.86: absolute controls, windows, automatic layout with
// flexible space, app-owned scroll positions, character-limited text fields.
//
// How the program drives it:
//   ImGui::CreateContext();
//   ImGuiGui gui(screenHeight, resolveTexture);   // fonts, theme, io.IniFilename = nullptr
//   ImGui_ImplSDL2_InitForOpenGL(window, context); ImGui_ImplOpenGL3_Init("#version 330");
//   every frame, after the events went to ImGui_ImplSDL2_ProcessEvent:
//     ImGui_ImplOpenGL3_NewFrame(); ImGui_ImplSDL2_NewFrame(); ImGui::NewFrame();
//     gui.runPasses([&] { script.DrawMenus(); });
//     ImGui::Render(); ... ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
// The fonts go into the atlas in the constructor, so it must run before the first
// ImGui_ImplOpenGL3_NewFrame (which uploads the atlas); the adapter keeps pointers into that
// atlas, so the context must outlive it. Textures are drawn with their first row at the top.
//
// runPasses calls the menus twice: a layout pass that only measures rows (no clicks, no
// drawing, no Dear ImGui calls; scroll views and text fields hand back what they were given),
// then the pass that handles the mouse and keyboard and draws. A click that changes what the
// menus show takes effect from the next frame's layout pass; until then, rows drawn after the
// click in the same pass keep the measurements of the layout pass.
//
// Coordinates: absolute rectangles are screen pixels from the top left; inside a window they
// are relative to the window's top left corner. Windows are drawn above the controls drawn
// before them; controls drawn after a window in the same pass are painted above it.
#pragma once

#include <imgui.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/gui/gui_fonts.h"
#include "desktop/gui/layout_engine.h"
#include "platform/gui.h"

struct ImRect;

namespace plectrum::desktop {

class ImGuiGui : public Gui {
 public:
  // The renderer's texture for a handle; nullptr when it has none.
  using TextureResolver = std::function<ImTextureID(Texture)>;

  // Needs a current Dear ImGui context. Builds fonts at the menus' sizes for this screen
  // height (menuFontSizes), the default size being 4% of it.
  ImGuiGui(int screenHeight, TextureResolver textures);
  ImGuiGui(int screenHeight, std::vector<int> fontSizes, TextureResolver textures);

  // One frame of GUI passes, between ImGui::NewFrame() and ImGui::Render().
  void runPasses(const std::function<void()>& drawMenus);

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
  float textWidth(const std::string& text, const GuiStyle& style) override;

  const GuiFonts& fonts() const { return fonts_; }
  // The window took a new height: fonts and look sized for it as at a start at that height.
  // Call between frames; the atlas must be uploaded again (ImGuiBackend::fontsChanged).
  void resize(int screenHeight);

  // Whether a control that takes the mouse (a visible button, a text field, a scroll bar) was
  // drawn at this point, in pixels from the top left, in the last frame's drawing pass: what
  // the user saw on screen when clicking there.
  bool controlAt(Vec2 point) const;
  // Whether a control reported a click in the last runPasses. What the click changed is drawn
  // from the next frame on, so that frame is owed even when this one looked like the last.
  bool clickedInLastFrame() const { return clicked_; }
  // The text fields of the last finished drawing pass, on screen: what the desktop's own
  // overlays keep clear of.
  const std::vector<Rect>& lastTextFields() const { return shownFields_; }

  // The thumbs of the scroll view ended last, in screen pixels, as they were drawn.
  struct ScrollThumb {
    Rect rect;
    bool vertical = false;
  };
  const std::vector<ScrollThumb>& lastScrollThumbs() const { return lastThumbs_; }

 private:
  // What a scroll view remembers between frames.
  struct ScrollMemory {
    Vec2 returned;  // the position handed back last time
    bool seen = false;
    bool dragged = false;  // a scroll bar moved it after it was handed back
    Vec2 draggedTo;
  };
  // A scroll view open in the drawing pass.
  struct OpenScroll {
    ImGuiID memory = 0;
    ImVec2 viewMin;
    ImVec2 childSize;
    Vec2 content;
    float verticalBar = 0.0f;
    float horizontalBar = 0.0f;
  };

  bool drawing() const { return !layout_.measuring(); }
  void runPass(bool measuring, const std::function<void()>& drawMenus);
  ImDrawList& drawList() const;
  ImRect toScreen(Rect rect) const;
  ImRect layoutRect(Rect local) const;
  ImGuiID itemId(char kind, Rect rect);
  ImFont& fontFor(const GuiStyle& style) const;
  ImTextureID textureOf(Texture image) const;
  // roomWidth: the most the caption may cover (see paintCaption).
  bool captionButton(const ImRect& bb, ImGuiID id, const std::string& text, const GuiStyle& style,
                     float roomWidth);
  bool pictureButton(const ImRect& bb, ImGuiID id, Texture image, const GuiStyle* style);
  std::string fieldAt(const ImRect& bb, ImGuiID id, const std::string& text, int maxLength,
                      std::string_view refusedCharacters, const GuiStyle& style);
  bool press(const ImRect& bb, ImGuiID id, bool* hovered, bool* held, bool shown);
  void noteControl(const ImRect& bb);  // a control drawn here takes the mouse
  OpenScroll placeView(Vec2 at, Vec2 content);
  void scrollBars(const OpenScroll& view, ScrollMemory& memory);

  GuiFonts fonts_;
  TextureResolver textures_;
  LayoutEngine layout_;
  float verticalBar_ = 0.0f;
  float horizontalBar_ = 0.0f;
  int windowDepth_ = 0;
  bool windowSeen_ = false;           // a window was drawn earlier in this pass
  std::vector<ImVec2> frameOrigins_;  // screen position of each open layout frame
  std::vector<OpenScroll> scrolls_;
  std::size_t scrollBase_ = 0;  // scroll views opened outside the innermost window
  std::unordered_map<ImGuiID, ScrollMemory> scrollMemory_;
  std::unordered_map<ImGuiID, int> idUses_;
  std::unordered_map<ImGuiID, std::string> fieldTexts_;  // what each text field returned
  std::vector<Rect> controls_;              // the controls of the drawing pass under way, on screen
  std::vector<Rect> shownControls_;         // those of the last finished drawing pass
  std::vector<Rect> fields_, shownFields_;  // the text fields among them
  std::vector<ScrollThumb> lastThumbs_;
  bool clicked_ = false;
};

}  // namespace plectrum::desktop
