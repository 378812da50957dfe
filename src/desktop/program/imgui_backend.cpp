// Glue between Dear ImGui's backends and the window: this file needs SDL, OpenGL and Dear
// ImGui together, since the backends take the window and the context.
#include "desktop/program/imgui_backend.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "desktop/window/sdl_window.h"

namespace plectrum::desktop {

ImGuiBackend::ImGuiBackend() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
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
  ImGui_ImplSDL2_ProcessEvent(&event);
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
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiBackend::render() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace plectrum::desktop
