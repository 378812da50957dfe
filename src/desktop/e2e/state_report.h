// The end-to-end tests' view of the running program: a small text file, rewritten after every
// frame, with the screen mode and the settings a test checks, where each pick target of the
// scene and each control of the menus is on screen. Written only with --e2e-state.
//
//   mode ready
//   message S. 1\nA1
//   setting twoHands no
//   slot 0 -1|0|2|2|2|0 A      (the current group's working copy)
//   pick TAG NAME X Y W H      (the target's collider projected to the screen, from the top left)
//   gui KIND X Y W H CAPTION   (KIND: button, image, label, field)
#pragma once

#include <filesystem>
#include <vector>

#include "core/start_script.h"
#include "desktop/e2e/recording_gui.h"
#include "desktop/scene/scene_node.h"

namespace plectrum::desktop {

class StateReport {
 public:
  StateReport(std::filesystem::path path, std::vector<SceneNode*> pickTargets);

  void write(const StartScript& script, const Camera& camera,
             const std::vector<RecordedControl>& controls);

 private:
  std::filesystem::path path_;
  std::vector<SceneNode*> pickTargets_;
};

}  // namespace plectrum::desktop
