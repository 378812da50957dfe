// The MIDI note markers: amber discs on the board's face under the strings, in the fret zones
// where a finger would press.
#include "desktop/scene/neck_markers.h"

#include <string>

namespace plectrum::desktop {
namespace {

const glm::vec3 kAmber{1.0f, 0.72f, 0.18f};
constexpr float kMarkerSize = 1.1f;
constexpr float kAboveTheBoard = 0.05f;  // toward the camera, below the strings

}  // namespace

NeckMarkers::NeckMarkers(SceneBuilder& builder, const GuitarModel& guitar) : guitar_(&guitar) {
  SceneNode& group = builder.group("midiMarkers", guitar.guitar);
  for (int s = 1; s <= 6; ++s) {
    markers_[s] = &builder.part("midiMarker" + std::to_string(s), &group, builder.meshes().disc,
                                {0.0f, stringY(s), -kAboveTheBoard},
                                {kMarkerSize, kMarkerSize, 1.0f}, plain(kAmber, false));
    markers_[s]->setActive(false);
  }
}

void NeckMarkers::show(int stringId, int fret) {
  SceneNode* marker = markers_[stringId];
  const auto& zones = guitar_->fretColliders[stringId];
  if (fret < 0 || fret >= static_cast<int>(zones.size())) {
    marker->setActive(false);
    return;
  }
  Vec3 zone = zones[fret]->localPosition();
  marker->setLocalPosition({zone.x, stringY(stringId), zone.z - kAboveTheBoard});
  marker->setActive(true);
}

}  // namespace plectrum::desktop
