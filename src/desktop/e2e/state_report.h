// The end-to-end tests' view of the running program: a small text file, rewritten after every
// frame, with the screen mode and the settings a test checks, where each pick target of the
// scene and each control of the menus is on screen. Written only with --e2e-state.
//
//   mode ready
//   message S. 1\nA1
//   setting twoHands no
//   pick TAG NAME X Y W H      (the target's bounds projected to the screen, from the top left)
//   gui KIND X Y W H CAPTION   (KIND: button, image, label, field)
#pragma once

#include <filesystem>
#include <vector>

#include "core/start_script.h"
#include "desktop/e2e/recording_gui.h"

namespace plectrum::desktop {

class StateReport {
 public:
  StateReport(std::filesystem::path path, std::vector<SceneObject*> pickTargets);

  void write(const StartScript& script, const Camera& camera,
             const std::vector<RecordedControl>& controls);

 private:
  std::filesystem::path path_;
  std::vector<SceneObject*> pickTargets_;
};

}  // namespace plectrum::desktop
