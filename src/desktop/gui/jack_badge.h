// A note at the top of the window while plectrum's JACK server has gone away, so a player whose
// sound stopped sees why; it goes once the server is back. Drawn over everything, takes no clicks.
#pragma once

struct ImFont;

namespace plectrum::desktop {

class JackBadge {
 public:
  static constexpr const char* kText =
      "The JACK server has gone away: no sound or MIDI until it is back";

  // Whether the note shows; true when that changed, so a frame should show it.
  bool update(bool serverGone);
  bool shown() const { return shown_; }
  // Draws the note, if it shows, in the current Dear ImGui frame.
  void draw(float screenWidth, float screenHeight, ImFont* font) const;

 private:
  bool shown_ = false;
};

}  // namespace plectrum::desktop
