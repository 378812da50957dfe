// Markers on the neck for the notes MIDI input plays: one per string, shown on the fret that
// sounds the note, hidden while the string is silent. A guitarist playing along sees where
// each note lies.
#pragma once

#include <array>

#include "desktop/scene/guitar_model.h"
#include "desktop/scene/scene_builder.h"

namespace plectrum::desktop {

class NeckMarkers {
 public:
  NeckMarkers() = default;
  NeckMarkers(SceneBuilder& builder, const GuitarModel& guitar);

  // Shows string s's marker on fret 0..23, or hides it for any other fret.
  void show(int stringId, int fret);
  const SceneNode* marker(int stringId) const { return markers_[stringId]; }

 private:
  const GuitarModel* guitar_ = nullptr;
  std::array<SceneNode*, 7> markers_{};  // [string 1..6]
};

}  // namespace plectrum::desktop
