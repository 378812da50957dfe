// The badge and the problem line, each a small borderless ImGui window of its own.
#include "desktop/gui/recording_badge.h"

#include <imgui.h>

#include <cstdio>

namespace plectrum::desktop {
namespace {

constexpr double kProblemSeconds = 8.0;
constexpr ImGuiWindowFlags kOverlayFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing;

void beginOverlay(const char* id, ImVec2 position, ImVec2 pivot, ImU32 background) {
  ImGui::SetNextWindowPos(position, ImGuiCond_Always, pivot);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, background);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6.0f);
  ImGui::Begin(id, nullptr, kOverlayFlags);
}

void endOverlay() {
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
}

// A red dot and "REC m:ss", as one button; true when clicked.
bool drawBadgeButton(double seconds) {
  constexpr ImU32 kRed = IM_COL32(255, 70, 60, 255);
  int whole = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "REC %d:%02d", whole / 60, whole % 60);
  ImVec2 size = ImGui::CalcTextSize(text);
  float dot = 0.6f * size.y;
  ImVec2 at = ImGui::GetCursorScreenPos();
  bool clicked = ImGui::InvisibleButton("##stopRecording", {1.6f * dot + size.x, size.y});
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddCircleFilled({at.x + 0.5f * dot, at.y + 0.5f * size.y}, 0.5f * dot, kRed);
  draw->AddText({at.x + 1.6f * dot, at.y}, kRed, text);
  return clicked;
}

}  // namespace

bool RecordingBadge::draw(const TakeView& take, float screenWidth, float screenHeight, ImFont* font,
                          double now) {
  if (font) ImGui::PushFont(font);
  bool clicked = false;
  if (take.recording) {
    beginOverlay("##plectrum.recording", {screenWidth * 0.5f, 0.005f * screenHeight}, {0.5f, 0.0f},
                 IM_COL32(20, 20, 20, 200));
    clicked = drawBadgeButton(take.seconds);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Stop recording");
    endOverlay();
  }
  drawProblem(take.problem, screenWidth, screenHeight, now);
  if (font) ImGui::PopFont();
  return clicked;
}

void RecordingBadge::drawProblem(const std::string& problem, float screenWidth, float screenHeight,
                                 double now) {
  if (problem != shownProblem_) {
    shownProblem_ = problem;
    problemSince_ = now;
  }
  showingProblem_ = !shownProblem_.empty() && now - problemSince_ <= kProblemSeconds;
  if (!showingProblem_) return;
  beginOverlay("##plectrum.recordingProblem", {screenWidth * 0.5f, 0.12f * screenHeight},
               {0.5f, 0.0f}, IM_COL32(120, 20, 20, 230));
  ImGui::PushTextWrapPos(screenWidth * 0.8f);
  ImGui::TextUnformatted(shownProblem_.c_str());
  ImGui::PopTextWrapPos();
  endOverlay();
}

}  // namespace plectrum::desktop
