// What rides with the camera and so stays on screen while the view pans: the backdrop, the
// strumming strip at the left edge, the chord panel under the rhythm screen's chord grid, and
// the view controls along the bottom (neck scroller with its frame, two zoom buttons).
#pragma once

#include <array>
#include <vector>

#include "desktop/scene/scene_builder.h"

namespace plectrum::desktop {

struct CameraRig {
  SceneNode* backdrop = nullptr;
  SceneNode* strip = nullptr;
  std::array<SceneNode*, 7> stripColliders{};  // [string 1..6]
  SceneNode* chords = nullptr;
  std::vector<SceneNode*> chordButtons;  // 26 entries; 1..25 are the buttons, 0 is unused
  SceneNode* viewControls = nullptr;     // scroller and zoom buttons, shown during play
  SceneNode* miniGuitar = nullptr;
  SceneNode* miniScreen = nullptr;
  SceneNode* miniScreenFrame = nullptr;  // the frame's outline, as wide as the view's share
  SceneNode* smallerGuitar = nullptr;
  SceneNode* biggerGuitar = nullptr;
};

struct ZoomIcons {
  Texture zoomOut;
  Texture zoomIn;
};

// width and height: the screen in pixels, for what is placed at the screen's real shape.
CameraRig buildCameraRig(SceneBuilder& builder, SceneNode& camera, int width, int height,
                         ZoomIcons icons);
void buildViewControls(SceneBuilder& builder, CameraRig& rig, SceneNode& camera, int width,
                       int height, ZoomIcons icons);
// Places what depends on the screen's shape again: the scroller, its frame, the zoom buttons.
void placeViewControls(CameraRig& rig, int width, int height);

}  // namespace plectrum::desktop
