// The recording badge: while a take runs, a red dot and the take's running time at the top
// centre of the window, which stops the take when clicked; and a problem with a take as one line
// under it for a few seconds. Drawn with Dear ImGui over the menus.
#pragma once

#include <string>

struct ImFont;

namespace plectrum::desktop {

struct TakeView {
  bool recording = false;
  double seconds = 0.0;
  std::string problem;  // empty: none
};

class RecordingBadge {
 public:
  // True when the badge was clicked. `now` is in seconds on any steady clock.
  bool draw(const TakeView& take, float screenWidth, float screenHeight, ImFont* font, double now);
  // True while the last frame drawn showed a problem line, which goes away by itself.
  bool showingProblem() const { return showingProblem_; }

 private:
  void drawProblem(const std::string& problem, float screenWidth, float screenHeight, double now);

  std::string shownProblem_;
  double problemSince_ = 0.0;
  bool showingProblem_ = false;
};

}  // namespace plectrum::desktop
