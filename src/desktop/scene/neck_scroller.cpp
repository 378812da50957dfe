// The view controls along the bottom of the screen: the neck scroller (a small picture of the
// neck with a frame over the part in view) and the two zoom buttons at the right.
#include <algorithm>
#include <string>

#include "desktop/scene/camera_rig.h"
#include "desktop/scene/scene_layout.h"

namespace plectrum::desktop {

namespace {

using namespace layout;

constexpr float kScrollerRow = 0.975f;  // screen heights from the top

float screenHeights(float fraction) {
  return fraction * viewHeight(kScrollerDepth);
}

void buildMiniNeck(SceneBuilder& b, SceneNode& mini) {
  float neck = screenHeights(0.026f), head = screenHeights(0.034f), body = screenHeights(0.048f);
  b.box("miniHead", &mini, {scrollerX(-55.0f), -head / 2, 0}, {scrollerX(kNutX), head / 2, 0.05f},
        plain({0.72f, 0.52f, 0.3f}, false));
  b.box("miniNeck", &mini, {scrollerX(kNutX), -neck / 2, 0}, {scrollerX(47.0f), neck / 2, 0.05f},
        plain({0.32f, 0.19f, 0.1f}, false));
  b.box("miniNut", &mini, {scrollerX(kNutX) - 0.03f, -neck / 2, -0.01f},
        {scrollerX(kNutX) + 0.03f, neck / 2, 0.0f}, plain({0.95f, 0.93f, 0.85f}, false));
  for (int k = 1; k <= kFretCount; ++k) {
    float x = scrollerX(fretWireX(k));
    b.box("miniFret" + std::to_string(k), &mini, {x - 0.008f, -neck / 2, -0.01f},
          {x + 0.008f, neck / 2, 0.0f}, plain({0.8f, 0.8f, 0.78f}, false));
  }
  float left = scrollerX(30.0f), right = scrollerX(50.0f);
  const MeshData* bodyMesh = b.graph().addMesh(makeRoundedQuad(right - left, body, body * 0.5f));
  b.part("miniBody", &mini, bodyMesh, {0.5f * (left + right), 0, 0.08f}, glm::vec3(1),
         plain({0.72f, 0.52f, 0.3f}, false));
}

// The controller scales the frame by the reference x scale (about aspect / 16:9) times the
// guitar scale; this width makes it cover the part of the neck in view.
float frameWidth(float aspectRatio) {
  return 20.0f * kTanHalfFov * kDesignAspect * (10.3f / 85.0f) * kDesignAspect / aspectRatio;
}

void buildFrame(SceneBuilder& b, CameraRig& rig) {
  float height = screenHeights(0.052f), bar = screenHeights(0.006f);
  rig.miniScreen = &b.group("miniScreen", rig.miniGuitar, {0, 0, -0.06f});
  Material edge = plain({1.0f, 0.85f, 0.35f}, false);
  rig.miniScreenFrame = &b.group("miniScreenFrame", rig.miniScreen);
  SceneNode& frame = *rig.miniScreenFrame;
  b.part("miniScreenFill", &frame, b.meshes().quad, {}, {1, height, 1},
         seeThrough({1.0f, 0.95f, 0.7f, 0.22f}));
  b.part("miniScreenTop", &frame, b.meshes().box, {0, height / 2, -0.01f}, {1, bar, 0.01f}, edge);
  b.part("miniScreenBottom", &frame, b.meshes().box, {0, -height / 2, -0.01f}, {1, bar, 0.01f},
         edge);
  b.part("miniScreenLeft", &frame, b.meshes().box, {-0.5f, 0, -0.01f}, {0.02f, height, 0.01f},
         edge);
  b.part("miniScreenRight", &frame, b.meshes().box, {0.5f, 0, -0.01f}, {0.02f, height, 0.01f},
         edge);
}

float zoomButtonSize() {
  return 0.075f * viewHeight(kZoomDepth);
}

SceneNode& zoomButton(SceneBuilder& b, SceneNode& parent, const std::string& name, Texture icon) {
  float size = zoomButtonSize();
  SceneNode& button = b.group(name, &parent, {0, 0, kZoomDepth});
  button.setCollider({.centre = {}, .size = {size, size, 0.2f}});
  const MeshData* backing = b.graph().addMesh(makeRoundedQuad(size, size, 0.2f * size));
  b.part(name + "Backing", &button, backing, {0, 0, 0.02f}, glm::vec3(1),
         seeThrough({0.08f, 0.07f, 0.06f, 0.7f}));
  Material picture{
      .texture = icon, .tint = glm::vec4(1.0f), .lit = false, .layer = RenderLayer::Transparent};
  b.part(name + "Icon", &button, b.meshes().quad, {}, glm::vec3(0.8f * size, 0.8f * size, 1),
         picture);
  return button;
}

}  // namespace

void buildViewControls(SceneBuilder& b, CameraRig& rig, SceneNode& camera, int width, int height,
                       ZoomIcons icons) {
  rig.viewControls = &b.group("viewControls", &camera);
  rig.miniGuitar = &b.group("miniGuitar", rig.viewControls);
  rig.miniGuitar->setCollider({.centre = {}, .size = {2.0f * 6.6f, screenHeights(0.05f), 0.3f}});
  buildMiniNeck(b, *rig.miniGuitar);
  buildFrame(b, rig);
  rig.biggerGuitar = &zoomButton(b, *rig.viewControls, "biggerGuitar", icons.zoomIn);
  rig.smallerGuitar = &zoomButton(b, *rig.viewControls, "smallerGuitar", icons.zoomOut);
  placeViewControls(rig, width, height);
}

void placeViewControls(CameraRig& rig, int width, int height) {
  float aspectRatio = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  // The frame's travel starts at 0.195 of the width; centring the picture 0.05 units right of
  // the screen's middle puts the frame under the pointer there.
  rig.miniGuitar->setLocalPosition(
      {0.05f * aspectRatio / kDesignAspect, designY(kScrollerRow, kScrollerDepth), kScrollerDepth});
  rig.miniScreenFrame->setLocalScale({frameWidth(aspectRatio), 1, 1});

  // The zoom buttons keep their place at the bottom right corner on any screen shape.
  float unit = viewHeight(kZoomDepth);
  float size = zoomButtonSize(), gap = 0.02f * unit;
  float right = 0.5f * unit * aspectRatio - gap - size / 2;
  float y = designY(0.955f, kZoomDepth);
  rig.biggerGuitar->setLocalPosition({right, y, kZoomDepth});
  rig.smallerGuitar->setLocalPosition({right - size - gap, y, kZoomDepth});
}

}  // namespace plectrum::desktop
