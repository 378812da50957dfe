// The end-to-end tests' view of the running program: a small text file, rewritten after every
// frame, with the screen mode and the settings a test checks, where each pick target of the
// scene and each control of the menus is on screen. Written only with --e2e-state.
//
//   mode ready                 (the mode of the screen the gui lines show)
//   message S. 1\nA1
//   setting twoHands no        (each stored setting of the controller, by its field's name)
//   slot 0 -1|0|2|2|2|0 A      (the current group's working copy)
//   pick TAG NAME X Y W H      (the target's collider as drawn on the screen, from the top left)
//   gui KIND X Y W H CAPTION   (KIND: button, image, label, field)
//   badge TEXT                 (the settings note, while one is shown)
//   ad X Y W H TITLE           (the house ad card over the menus: its Close button and title)
//   take TEXT                  (the line about a take: where it was saved, or its problem)
//   frame 42                   (frames written so far, this one included)
//   input 7 40                 (key, button and wheel events the menus had seen as the frame
//                               began, and the first frame that had seen them all)
//   pointer 640 360 38         (where the menus had seen the pointer as the frame began, and
//                               the first frame that saw it there)
//   screen 1280 720 2          (the size the frame was laid out for, since that frame)
//   sample_layers 4 0          (how many velocity layers of the guitar heard can be played, and
//                               that guitar's id; -1 before the first)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/e2e/recording_gui.h"
#include "desktop/scene/scene_node.h"
#include "desktop/scene/view_camera.h"
#include "platform/shown_play.h"

namespace plectrum::desktop {

// The house ad card on screen.
struct ReportedAd {
  std::string title;
  Rect close;  // its Close button
};

// What the menus had been given of the input when the frame began.
struct SeenInput {
  int events = 0;  // key, button and wheel events
  int pointerX = -1;
  int pointerY = -1;
};

// The controller's stored settings, each a name and its value as text.
using ShownSettings = std::vector<std::pair<std::string, std::string>>;

class StateReport {
 public:
  StateReport(std::filesystem::path path, std::vector<SceneNode*> pickTargets);

  // `menus` holds the menus' last pass; with no pass yet, the mode is the controller's own.
  // settingsBadge is the text of the settings note on screen, empty for none.
  void write(const ShownPlay& shown, const ShownSettings& settings, const PerspectiveCamera& camera,
             const RecordingGui& menus, const std::string& settingsBadge,
             const std::optional<ReportedAd>& ad, const std::string& takeNotice,
             const SeenInput& input);
  // The sample layers heard and their guitar, for the next write.
  void setSampleLayers(int layers, int guitarId) {
    sampleLayers_ = layers;
    heardGuitarId_ = guitarId;
  }

 private:
  std::filesystem::path path_;
  std::vector<SceneNode*> pickTargets_;
  bool failing_ = false;  // the last write failed, and that was said
  long frames_ = 0;
  SeenInput seen_{.events = -1};
  long eventsSince_ = 0;   // the frame that first saw seen_.events events
  long pointerSince_ = 0;  // the frame that first saw the pointer where seen_ has it
  int width_ = 0, height_ = 0;
  long sizeSince_ = 0;  // the first frame laid out for width_ x height_
  int sampleLayers_ = 0;
  int heardGuitarId_ = -1;
};

}  // namespace plectrum::desktop
