// The record button, the badge and the notice line, each a small borderless ImGui window of its
// own.
#include "desktop/gui/recording_badge.h"

#include <imgui.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/gui/fitted_path.h"

namespace plectrum::desktop {
namespace {

constexpr ImU32 kRed = IM_COL32(255, 70, 60, 255);
constexpr ImGuiWindowFlags kOverlayFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing;
// The record button: its size, and its centre left of the gear of the play screen, in screen
// heights.
constexpr float kButtonSize = 0.09f;
constexpr float kButtonFromRight = 0.23f;
constexpr float kButtonFromTop = 0.075f;
constexpr float kNoticeWidth = 0.8f;  // of the screen's width, at most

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

std::string badgeText(double seconds) {
  int whole = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "REC %d:%02d", whole / 60, whole % 60);
  return text;
}

// A red dot and "REC m:ss", as one button; true when clicked.
bool drawBadgeButton(const std::string& text) {
  ImVec2 size = ImGui::CalcTextSize(text.c_str());
  float dot = 0.6f * size.y;
  ImVec2 at = ImGui::GetCursorScreenPos();
  bool clicked = ImGui::InvisibleButton("##stopRecording", {1.6f * dot + size.x, size.y});
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddCircleFilled({at.x + 0.5f * dot, at.y + 0.5f * size.y}, 0.5f * dot, kRed);
  draw->AddText({at.x + 1.6f * dot, at.y}, kRed, text.c_str());
  return clicked;
}

// A round button as on a tape recorder: a red dot to record, a red square to stop; true when
// clicked.
bool drawRecordButton(float size, bool recording) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  bool clicked = ImGui::InvisibleButton("##recordButton", {size, size});
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 centre{at.x + 0.5f * size, at.y + 0.5f * size};
  draw->AddCircleFilled(centre, 0.5f * size,
                        IM_COL32(30, 30, 36, ImGui::IsItemHovered() ? 255 : 200));
  if (recording) {
    float half = 0.2f * size;
    draw->AddRectFilled({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half},
                        kRed, 0.15f * half);
  } else {
    draw->AddCircleFilled(centre, 0.25f * size, kRed);
  }
  return clicked;
}

bool overlaps(const Rect& r, float left, float top, float width, float height) {
  return r.x < left + width && left < r.x + r.width && r.y < top + height && top < r.y + r.height;
}

// The top of a line `width` x `height` centred across the screen: the first of `tops` at which
// it covers no text field.
float clearTop(std::initializer_list<float> tops, float width, float height, float screenWidth,
               const std::vector<Rect>& fields) {
  float left = 0.5f * (screenWidth - width);
  for (float top : tops) {
    bool clear = true;
    for (const Rect& field : fields) clear = clear && !overlaps(field, left, top, width, height);
    if (clear) return top;
  }
  return *(tops.end() - 1);
}

}  // namespace

bool RecordingBadge::draw(const TakeView& take, float screenWidth, float screenHeight, ImFont* font,
                          double now, const std::vector<Rect>& fields) {
  drawn_.clear();
  followTake(take, now);
  if (font) ImGui::PushFont(font);
  const ImVec2 padding = ImGui::GetStyle().WindowPadding;
  bool clicked = false;
  // Under the badge's place at the top, or below the top bar, or at the foot of the window.
  float noticeTop = clearTop({0.12f * screenHeight, 0.16f * screenHeight, 0.9f * screenHeight},
                             kNoticeWidth * screenWidth, ImGui::GetFontSize() + 2.0f * padding.y,
                             screenWidth, fields);
  if (take.recording) {
    std::string text = badgeText(take.seconds);
    ImVec2 size = ImGui::CalcTextSize(text.c_str());
    float width = 1.6f * 0.6f * size.y + size.x + 2.0f * padding.x;
    float height = size.y + 2.0f * padding.y;
    float top =
        clearTop({0.005f * screenHeight, 0.155f * screenHeight, 0.995f * screenHeight - height},
                 width, height, screenWidth, fields);
    beginOverlay("##plectrum.recording", {screenWidth * 0.5f, top}, {0.5f, 0.0f},
                 IM_COL32(20, 20, 20, 200));
    clicked = drawBadgeButton(text);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Stop recording");
    coverLastWindow();
    endOverlay();
    if (top > 0.5f * screenHeight)
      noticeTop = top - height - 0.01f * screenHeight;
    else if (top > noticeTop - height)
      noticeTop = top + height + 0.01f * screenHeight;
  }
  if (take.offerRecordButton) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    beginOverlay("##plectrum.record",
                 {screenWidth - kButtonFromRight * screenHeight, kButtonFromTop * screenHeight},
                 {0.5f, 0.5f}, IM_COL32(0, 0, 0, 0));
    clicked = drawRecordButton(kButtonSize * screenHeight, take.recording) || clicked;
    if (ImGui::IsItemHovered()) {
      ImGui::SetTooltip(take.recording ? "Stop recording" : "Record what you play");
    }
    coverLastWindow();
    endOverlay();
    ImGui::PopStyleVar(2);
  }
  drawNotice(noticeTop, screenWidth);
  if (font) ImGui::PopFont();
  return clicked;
}

// A problem shows from when it is reported, and a take that ends without one says where it
// went; the later of the two is the line shown.
void RecordingBadge::followTake(const TakeView& take, double now) {
  if (take.problem != problem_) {
    problem_ = take.problem;
    problemSince_ = now;
  }
  if (wasRecording_ && !take.recording && take.problem.empty()) {
    savedPath_ = take.path;
    savedSince_ = now;
  }
  wasRecording_ = take.recording;
  bool problemShown = !problem_.empty() && now - problemSince_ <= kNoticeSeconds;
  showingSaved_ = !savedPath_.empty() && now - savedSince_ <= kNoticeSeconds &&
                  !(problemShown && problemSince_ > savedSince_);
  notice_ = showingSaved_ ? "Take saved as " + savedPath_ : problemShown ? problem_ : "";
}

void RecordingBadge::drawNotice(float top, float screenWidth) {
  if (notice_.empty()) return;
  bool problem = !showingSaved_;
  if (!problem) {
    // The path shortened to the line; the .mid of the same name lies beside it.
    const char* home = std::getenv("HOME");
    float room = kNoticeWidth * screenWidth - ImGui::CalcTextSize("Take saved as ").x -
                 2.0f * ImGui::GetStyle().WindowPadding.x;
    notice_ = "Take saved as " +
              fittedPath(savedPath_, home ? home : "", room, [](std::string_view text) {
                return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
              });
  }
  beginOverlay("##plectrum.recordingNotice", {screenWidth * 0.5f, top}, {0.5f, 0.0f},
               problem ? IM_COL32(120, 20, 20, 230) : IM_COL32(20, 60, 30, 230));
  ImGui::PushTextWrapPos(kNoticeWidth * screenWidth);
  ImGui::TextUnformatted(notice_.c_str());
  ImGui::PopTextWrapPos();
  coverLastWindow();
  endOverlay();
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

}  // namespace plectrum::desktop
