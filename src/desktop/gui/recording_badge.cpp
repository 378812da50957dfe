// The record button, the badge and the problem line, each a small borderless ImGui window of its
// own.
#include "desktop/gui/recording_badge.h"

#include <imgui.h>

#include <cstdio>

namespace plectrum::desktop {
namespace {

// Draws the recording overlays and reports clicks on them. Each draw call empties drawn_ and
// refills it with the rectangles of the windows it shows, so covers answers for the latest draw.
// The badge and the record button exclude each other and share one return value, which the caller
// has to read against take.recording. The problem line is independent of both and is timed by the
// caller's now, which must count in seconds.
constexpr double kProblemSeconds = 8.0;
constexpr ImU32 kRed = IM_COL32(255, 70, 60, 255);
constexpr ImGuiWindowFlags kOverlayFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing;
// The record button: its size, and its centre left of the gear of the play screen, in screen
// heights.
constexpr float kButtonSize = 0.09f;
// Multiplied by the screen height although it is a horizontal distance, so the offset from the
// right edge does not depend on the screen's width. At 1920 by 1080 the centre lies at 1671.6, 81.
constexpr float kButtonFromRight = 0.23f;
constexpr float kButtonFromTop = 0.075f;

// The colour and rounding pushed here stay on ImGui's stacks until endOverlay, so the two must be
// called in pairs. The pivot is the point of the window, as a fraction of its size, that lands on
// the position: {0.5, 0} hangs it centred below, {0.5, 0.5} centres it there.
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
  // Fractions are cut off, so 75.9 seconds reads "REC 1:15".
  int whole = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "REC %d:%02d", whole / 60, whole % 60);
  ImVec2 size = ImGui::CalcTextSize(text);
  float dot = 0.6f * size.y;
  ImVec2 at = ImGui::GetCursorScreenPos();
  // The button moves the cursor on, so the drawing below uses the position saved before it. With
  // text 20 high the dot is 12 wide and the text starts at 19.2, all inside the clickable area.
  bool clicked = ImGui::InvisibleButton("##stopRecording", {1.6f * dot + size.x, size.y});
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddCircleFilled({at.x + 0.5f * dot, at.y + 0.5f * size.y}, 0.5f * dot, kRed);
  draw->AddText({at.x + 1.6f * dot, at.y}, kRed, text);
  return clicked;
}

// A round button with a red dot, as on a tape recorder; true when clicked.
bool drawRecordButton(float size) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  bool clicked = ImGui::InvisibleButton("##startRecording", {size, size});
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 centre{at.x + 0.5f * size, at.y + 0.5f * size};
  draw->AddCircleFilled(centre, 0.5f * size,
                        IM_COL32(30, 30, 36, ImGui::IsItemHovered() ? 255 : 200));
  draw->AddCircleFilled(centre, 0.25f * size, kRed);
  return clicked;
}

}  // namespace

bool RecordingBadge::draw(const TakeView& take, float screenWidth, float screenHeight, ImFont* font,
                          double now) {
  drawn_.clear();
  if (font) ImGui::PushFont(font);
  bool clicked = false;
  if (take.recording) {
    beginOverlay("##plectrum.recording", {screenWidth * 0.5f, 0.005f * screenHeight}, {0.5f, 0.0f},
                 IM_COL32(20, 20, 20, 200));
    clicked = drawBadgeButton(take.seconds);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Stop recording");
    // Has to run before endOverlay, while the overlay is still ImGui's current window.
    coverLastWindow();
    endOverlay();
  } else if (take.offerRecordButton) {
    // Without padding or border the window shrinks to the button itself, so covers claims no extra
    // margin. Both must be pushed before the window begins.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    beginOverlay("##plectrum.record",
                 {screenWidth - kButtonFromRight * screenHeight, kButtonFromTop * screenHeight},
                 {0.5f, 0.5f}, IM_COL32(0, 0, 0, 0));
    clicked = drawRecordButton(kButtonSize * screenHeight);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Record what you play");
    coverLastWindow();
    endOverlay();
    ImGui::PopStyleVar(2);
  }
  drawProblem(take.problem, screenWidth, screenHeight, now);
  if (font) ImGui::PopFont();
  return clicked;
}

bool RecordingBadge::covers(float x, float y) const {
  for (const Box& box : drawn_)
    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return true;
  return false;
}

void RecordingBadge::coverLastWindow() {
  ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  drawn_.push_back({at.x, at.y, at.x + size.x, at.y + size.y});
}

void RecordingBadge::drawProblem(const std::string& problem, float screenWidth, float screenHeight,
                                 double now) {
  // Only a change of text restarts the clock: an unchanged message stays hidden once its time is
  // up, and shows again only after the text has been different, or empty, in between.
  if (problem != shownProblem_) {
    shownProblem_ = problem;
    problemSince_ = now;
  }
  showingProblem_ = !shownProblem_.empty() && now - problemSince_ <= kProblemSeconds;
  if (!showingProblem_) return;
  beginOverlay("##plectrum.recordingProblem", {screenWidth * 0.5f, 0.12f * screenHeight},
               {0.5f, 0.0f}, IM_COL32(120, 20, 20, 230));
  // The window sizes itself to its content, so without this limit a long message would stretch it
  // in a single line.
  ImGui::PushTextWrapPos(screenWidth * 0.8f);
  ImGui::TextUnformatted(shownProblem_.c_str());
  ImGui::PopTextWrapPos();
  coverLastWindow();
  endOverlay();
}

}  // namespace plectrum::desktop
