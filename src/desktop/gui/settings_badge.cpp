// The settings note: its words from the store's status, and a rounded box at the foot of the
// window drawn on the foreground list, above every window.
#include "desktop/gui/settings_badge.h"

#include <imgui.h>

#include <cfloat>

namespace plectrum::desktop {

// Works out the note without changing any field, so update and wantsFrame share it. It reads the
// fields as the previous update left them. The three trouble states are tested first, so while one
// lasts it hides both timed notes.
std::string SettingsBadge::textFor(const SaveStatus& status, double now) const {
  using State = SaveStatus::State;
  if (status.state == State::Retrying) {
    return "Settings are not being saved (" + status.reason + "); trying again";
  }
  if (status.state == State::NotKept) {
    return "Changes to settings will not be kept: " + status.reason;
  }
  if (status.state == State::NotAFile) {
    return "Settings cannot be saved: " + status.reason + " is not a file";
  }
  // A count that differs from the last one seen starts the clock at now, because update stores
  // newFileAt_ only after this call. Seen at 10.0, the line shows until just before 18.0. A
  // negative time means it has not happened yet.
  double newFileAt = status.newFiles != newFiles_ ? now : newFileAt_;
  if (newFileAt >= 0 && now - newFileAt < kNewFileSeconds) {
    return "The settings file was deleted; a new one holds every setting";
  }
  double savedAgainAt = wasRetrying_ ? now : savedAgainAt_;
  if (savedAgainAt >= 0 && now - savedAgainAt < kSavedAgainSeconds) {
    return "Settings are saved again";
  }
  return "";
}

const std::string& SettingsBadge::update(const SaveStatus& status, double now) {
  // The text comes first: textFor compares status with the fields that the lines below overwrite.
  text_ = textFor(status, now);
  // Must run before wasRetrying_ is replaced, or the change from Retrying to Saving would be
  // missed.
  if (status.state == SaveStatus::State::Saving && wasRetrying_) savedAgainAt_ = now;
  wasRetrying_ = status.state == SaveStatus::State::Retrying;
  if (status.newFiles != newFiles_) newFileAt_ = now;
  newFiles_ = status.newFiles;
  trouble_ = status.state != SaveStatus::State::Saving;
  return text_;
}

// Also true when a timed note has run out: the new text is then empty while text_ still holds the
// line, and a frame is needed to take it away.
bool SettingsBadge::wantsFrame(const SaveStatus& status, double now) const {
  return textFor(status, now) != text_;
}

void SettingsBadge::draw(float screenWidth, float screenHeight, ImFont* font) const {
  if (text_.empty()) return;
  if (!font) font = ImGui::GetFont();
  const float size = font->FontSize;
  const float pad = size * 0.5f;
  const float wrap = screenWidth * 0.8f;
  ImVec2 textSize = font->CalcTextSizeA(size, FLT_MAX, wrap, text_.c_str());
  // The box ends one pad above the foot of the window: with pad 8 the top is at height - text - 24
  // and the bottom at height - 8.
  ImVec2 min{(screenWidth - textSize.x) * 0.5f - pad, screenHeight - textSize.y - pad * 3};
  ImVec2 max{min.x + textSize.x + pad * 2, min.y + textSize.y + pad * 2};
  ImDrawList* list = ImGui::GetForegroundDrawList();
  ImU32 fill = trouble_ ? IM_COL32(120, 30, 20, 235) : IM_COL32(20, 90, 40, 235);
  list->AddRectFilled(min, max, fill, pad);
  list->AddRect(min, max, IM_COL32(255, 255, 255, 160), pad);
  list->AddText(font, size, {min.x + pad, min.y + pad}, IM_COL32(255, 255, 255, 255), text_.c_str(),
                nullptr, wrap);
}

}  // namespace plectrum::desktop
