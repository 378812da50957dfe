// Glue between Dear ImGui's backends and the window: this file needs SDL, OpenGL and Dear
// ImGui together, since the backends take the window and the context.
#include "desktop/program/imgui_backend.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cstdint>

#include "desktop/window/sdl_window.h"

namespace plectrum::desktop {

ImGuiBackend::ImGuiBackend() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  // A blinking cursor would be the only thing on screen that moves while a name is typed, and
  // the loop draws nothing while nothing moves.
  ImGui::GetIO().ConfigInputTextCursorBlink = false;
}

ImGuiBackend::~ImGuiBackend() {
  if (started_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext();
}

bool ImGuiBackend::start(const SdlWindow& window) {
  started_ = ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext()) &&
             ImGui_ImplOpenGL3_Init("#version 330");
  return started_;
}

void ImGuiBackend::handle(const SDL_Event& event) {
  if (frameOpen_) {
    heldBack_.push_back(event);
    return;
  }
  keys_.add(event, [this](const SDL_Event& e) { take(e); });
}

void ImGuiBackend::take(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
  if (key) {
    // The backend reads the modifiers from SDL's state now, which is already past every event
    // SDL has queued: a Ctrl released in the same batch would turn Ctrl+A into a plain A. The
    // event's own modifiers are those held when it happened.
    ImGuiIO& io = ImGui::GetIO();
    Uint16 mod = event.key.keysym.mod;
    io.KeyShift = (mod & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mod & KMOD_CTRL) != 0;
    io.KeyAlt = (mod & KMOD_ALT) != 0;
    io.KeySuper = (mod & KMOD_GUI) != 0;
  }
  bool repeat = event.type == SDL_KEYDOWN && event.key.repeat != 0;
  if ((key && !repeat) || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
      event.type == SDL_MOUSEWHEEL) {
    ++inputTaken_;
  }
  if (event.type == SDL_MOUSEMOTION) {
    pointerKnown_ = true;
    pointerX_ = static_cast<float>(event.motion.x);
    pointerY_ = static_cast<float>(event.motion.y);
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    pointerKnown_ = true;
    pointerX_ = static_cast<float>(event.button.x);
    pointerY_ = static_cast<float>(event.button.y);
  }
}

void ImGuiBackend::newFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  if (!fontsReleased_) {
    // The first frame uploaded the font atlas. The fonts never change afterwards, so Dear
    // ImGui's copy of its pixels and of the font files would only sit in memory for the run.
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.ClearInputData();
    atlas.ClearTexData();
    fontsReleased_ = true;
  }
  inputAtFrameStart_ = inputTaken_;
  if (pointerKnown_) {
    pointerAtFrameStartX_ = static_cast<int>(pointerX_);
    pointerAtFrameStartY_ = static_cast<int>(pointerY_);
  }
  ImGui_ImplSDL2_NewFrame();
  // While a button is held SDL captures the pointer, and on X11 the global pointer position
  // the backend polls can then stand still while the pointer moves: a dragged scroll-bar thumb
  // would not follow it. The window's own motion events say where the pointer is.
  ImGuiIO& io = ImGui::GetIO();
  if (pointerKnown_ && ImGui::IsAnyMouseDown()) io.MousePos = ImVec2(pointerX_, pointerY_);
  ImGui::NewFrame();
  frameOpen_ = true;
}

void ImGuiBackend::fontsChanged() {
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
  fontsReleased_ = false;  // the next frame frees the atlas' pixels and font files again
}

namespace {

// FNV-1a over the bytes of the GUI's vertices, indices and draw commands.
class DrawHash {
 public:
  template <class T>
  void add(const ImVector<T>& items) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.Data);
    for (int i = 0; i < items.size_in_bytes(); ++i) value_ = (value_ ^ bytes[i]) * kPrime;
  }
  uint64_t value() const { return value_; }

 private:
  static constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t value_ = 14695981039346656037ull;
};

uint64_t hashOf(const ImDrawData& data) {
  DrawHash hash;
  for (int i = 0; i < data.CmdListsCount; ++i) {
    const ImDrawList& list = *data.CmdLists[i];
    hash.add(list.VtxBuffer);
    hash.add(list.IdxBuffer);
    hash.add(list.CmdBuffer);
  }
  return hash.value();
}

}  // namespace

bool ImGuiBackend::endFrame() {
  ImGui::Render();
  frameOpen_ = false;
  // The frame read the keys at its start; from here on they are the next frame's.
  auto give = [this](const SDL_Event& e) { take(e); };
  bool keysForNextFrame = keys_.waiting();  // the next frame must be drawn to read them
  keys_.frameRead(give);
  for (const SDL_Event& event : heldBack_) keys_.add(event, give);
  heldBack_.clear();
  uint64_t hash = hashOf(*ImGui::GetDrawData());
  bool changed = hash != lastHash_;
  lastHash_ = hash;
  return changed || keysForNextFrame || keys_.waiting();
}

void ImGuiBackend::draw() {
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace plectrum::desktop
