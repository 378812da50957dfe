// A small note at the foot of the window while changed settings are not being saved, for a few
// seconds once they are saved again, and for a while after a deleted settings file was started
// anew. It is drawn over everything and takes no clicks.
#pragma once

#include <string>

#include "desktop/store/save_status.h"

struct ImFont;

namespace plectrum::desktop {

class SettingsBadge {
 public:
  static constexpr double kSavedAgainSeconds = 4.0;
  static constexpr double kNewFileSeconds = 8.0;

  // What the note says for status at time now (seconds); empty when there is nothing to say.
  const std::string& update(const SaveStatus& status, double now);
  // Whether an update now would change the note, so a frame should show it.
  bool wantsFrame(const SaveStatus& status, double now) const;
  // Draws the note of the last update, if any, in the current Dear ImGui frame.
  void draw(float screenWidth, float screenHeight, ImFont* font) const;

 private:
  std::string textFor(const SaveStatus& status, double now) const;

  std::string text_;
  bool trouble_ = false;
  bool wasRetrying_ = false;
  double savedAgainAt_ = -1.0;
  int newFiles_ = 0;
  double newFileAt_ = -1.0;
};

}  // namespace plectrum::desktop
