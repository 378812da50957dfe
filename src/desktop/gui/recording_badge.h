// The recording controls the desktop draws over the menus: on the lead guitar's play screen a
// small record button beside the gear, which stops the take it started once one runs; while a
// take runs, a red dot and the take's running time at the top centre of the window, which also
// stops the take when clicked; and for a few seconds one line under it: where a take that ended
// was saved, or a problem with a take. Neither the badge nor the line is drawn over a text
// field: on a screen with one there they move below the top bar, or to the foot of the window.
// Drawn with Dear ImGui.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct ImFont;

namespace plectrum::desktop {

struct TakeView {
  bool recording = false;
  double seconds = 0.0;
  std::string problem;             // empty: none
  std::string path;                // the WAV of the take running, or of the one that ended last
  bool offerRecordButton = false;  // the play screen, where the button has its place
};

class RecordingBadge {
 public:
  static constexpr double kNoticeSeconds = 8.0;

  // True when the record button or the badge was clicked: the take should start or stop. `now` is
  // in seconds on any steady clock; `fields` are the text fields on screen, in pixels from the
  // top left.
  bool draw(const TakeView& take, float screenWidth, float screenHeight, ImFont* font, double now,
            const std::vector<Rect>& fields);
  // True while the last frame drawn showed the line under the badge, which goes by itself.
  bool showingNotice() const { return !notice_.empty(); }
  // That line's text, empty when none is shown.
  const std::string& notice() const { return notice_; }
  // Whether the last frame drew a control of these at a point in pixels, so a click there
  // does not also strike the guitar beneath.
  bool covers(float x, float y) const;

 private:
  struct Box {
    float left, top, right, bottom;
  };
  void followTake(const TakeView& take, double now);
  void drawNotice(float top, float screenWidth);
  void coverLastWindow();

  bool wasRecording_ = false;
  std::string problem_;    // the last problem reported
  std::string savedPath_;  // the take that ended last
  double problemSince_ = 0.0, savedSince_ = 0.0;
  bool showingSaved_ = false;
  std::string notice_;
  std::vector<Box> drawn_;
};

}  // namespace plectrum::desktop
