// The recording controls the desktop draws over the menus: on the lead guitar's play screen a
// small record button beside the gear; while a take runs, a red dot and the take's running time
// at the top centre of the window, which stops the take when clicked; and a problem with a take
// as one line under it for a few seconds. Drawn with Dear ImGui.
#pragma once

#include <string>
#include <vector>

struct ImFont;

namespace plectrum::desktop {

struct TakeView {
  bool recording = false;
  double seconds = 0.0;
  std::string problem;             // empty: none
  bool offerRecordButton = false;  // the play screen, where the button has its place
};

class RecordingBadge {
 public:
  // True when the record button or the badge was clicked: the take should start or stop. `now` is
  // in seconds on any steady clock.
  bool draw(const TakeView& take, float screenWidth, float screenHeight, ImFont* font, double now);
  // True while the last frame drawn showed a problem line, which goes away by itself.
  bool showingProblem() const { return showingProblem_; }
  // Whether the last frame drew a control of these at a point in pixels, so a click there
  // does not also strike the guitar beneath.
  bool covers(float x, float y) const;

 private:
  struct Box {
    float left, top, right, bottom;
  };
  void drawProblem(const std::string& problem, float screenWidth, float screenHeight, double now);
  void coverLastWindow();

  std::string shownProblem_;
  double problemSince_ = 0.0;
  bool showingProblem_ = false;
  std::vector<Box> drawn_;
};

}  // namespace plectrum::desktop
