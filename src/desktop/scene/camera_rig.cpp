// The backdrop, the strumming strip and the chord panel.
#include "desktop/scene/camera_rig.h"

#include <string>

#include "desktop/scene/guitar_model.h"
#include "desktop/scene/scene_layout.h"
#include "platform/default_tuning.h"

namespace plectrum::desktop {

namespace {

using namespace layout;

// Builds the nodes that hang under the camera node, so their positions are offsets from the camera
// and panning leaves them in place. Screen fractions become scene units at a given depth through
// designX, designY and viewHeight, so a layout is only right at the depth it was computed for.
// buildCameraRig creates the backdrop, then passes one CameraRig through the strip, chord and view
// control builders, which fill in its node pointers.
constexpr float kStripRight = 0.155f;  // screen widths; the chord grid starts at 0.159

// Fills the screen at its depth on a 16:9 screen, so its fitted scale there is 1.
MeshData backdropMesh() {
  MeshData mesh = makeQuad();
  glm::vec3 size{viewHeight(kBackdropDepth) * kDesignAspect, viewHeight(kBackdropDepth), 1};
  for (Vertex& v : mesh.vertices) v.position *= size;
  // makeQuad measured the unit quad, so the bounds must be taken again after scaling.
  mesh.computeBounds();
  return mesh;
}

void buildStrip(SceneBuilder& b, CameraRig& rig, SceneNode& camera) {
  const float d = kStripDepth;
  rig.strip = &b.group("specialStrings", &camera, {0, 0, d});
  float left = designX(0.0f, d), right = designX(kStripRight, d);
  // The panel sits a little behind the strings, so it is laid out at its own depth.
  const float back = 0.3f, pd = d + back;
  float panelLeft = designX(0.0f, pd), panelRight = designX(kStripRight, pd);
  float top = designY(labelRowCentre(1) - 0.07f, pd),
        bottom = designY(labelRowCentre(6) + 0.07f, pd);
  const MeshData* panel = b.graph().addMesh(
      makeRoundedQuad(panelRight - panelLeft, top - bottom, 0.03f * viewHeight(pd)));
  b.part("stripPanel", rig.strip, panel,
         {0.5f * (panelLeft + panelRight), 0.5f * (top + bottom), back}, glm::vec3(1),
         seeThrough({0.05f, 0.04f, 0.03f, 0.78f}));
  float rowHeight = kRowHeight * viewHeight(d);
  for (int s = 1; s <= 6; ++s) {
    SceneNode& zone =
        b.graph().make(std::to_string(kDefaultStringOffsets[s]), rig.strip, std::to_string(s + 6));
    zone.setLocalPosition({0.5f * (left + right), designY(labelRowCentre(s), d), 0});
    // Flat in the strings' plane, so its rows end where they are drawn.
    zone.setCollider({.centre = {}, .size = {right - left, rowHeight, 0.0f}});
    // Scaling by depth cancels the perspective: nearer than the guitar, a string must be thinner
    // to look alike. The result shows at 0.8 of the apparent thickness on the neck.
    float gauge = 0.8f * stringGauge(s) * d / kGuitarDepth;
    b.part("stripString" + std::to_string(s), &zone, b.meshes().cylinderX, {},
           {0.94f * (right - left), gauge, gauge},
           plain(s <= 4 ? glm::vec3(0.85f, 0.66f, 0.4f) : glm::vec3(0.9f, 0.91f, 0.94f)));
    rig.stripColliders[s] = &zone;
  }
}

void buildChordPanel(SceneBuilder& b, CameraRig& rig, SceneNode& camera) {
  const float d = kChordDepth;
  rig.chords = &b.group("chords", &camera, {0, 0, d});
  float width = 0.16f * viewHeight(d) * kDesignAspect, height = 0.15f * viewHeight(d);
  const MeshData* tile = b.graph().addMesh(makeRoundedQuad(width, height, 0.15f * height));
  // An inactive placeholder takes index 0, so chordButtons[n] is the button named n.
  rig.chordButtons.push_back(&b.graph().make("chordObject0", rig.chords));
  rig.chordButtons.front()->setActive(false);
  for (int slot = 0; slot < 25; ++slot) {
    int row = slot / 5, column = slot % 5;
    // Centre in screen fractions, row by row. Slot 7 is row 1, column 2: x = 2.94 * 0.169 + 0.08 =
    // 0.577, y = 1.9 * 0.17 + 0.075 = 0.398. Column 0 is centred at 0.239, so with a width of 0.16
    // its left edge is at 0.159, just clear of the strip.
    float x = (static_cast<float>(column) + 0.94f) * 0.169f + 0.08f;
    float y = (static_cast<float>(row) + 0.9f) * 0.17f + 0.075f;
    SceneNode& button =
        b.part(std::to_string(slot + 1), rig.chords, tile, {designX(x, d), designY(y, d), 0},
               glm::vec3(1), picture({}, glm::vec3(1)), "Player");
    button.setCollider({.centre = {}, .size = {width, height, 0.2f}});
    rig.chordButtons.push_back(&button);
  }
}

}  // namespace

CameraRig buildCameraRig(SceneBuilder& builder, SceneNode& camera, int width, int height,
                         ZoomIcons icons) {
  CameraRig rig;
  Material backdrop = picture({});
  backdrop.layer = RenderLayer::Background;
  rig.backdrop = &builder.part("screenObject", &camera, builder.graph().addMesh(backdropMesh()),
                               {0, 0, kBackdropDepth}, glm::vec3(1), backdrop);
  buildStrip(builder, rig, camera);
  buildChordPanel(builder, rig, camera);
  buildViewControls(builder, rig, camera, width, height, icons);
  return rig;
}

}  // namespace plectrum::desktop
