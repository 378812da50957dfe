// The capo: one bar for each fret it can clamp, 1..12, laid across the strings just behind its
// fret wire and hidden until the controller shows the one in use. A rubber pad presses the
// strings, a metal band holds it and a clamp screw stands beyond the treble edge.
#include <string>

#include "desktop/scene/guitar_model.h"
#include "desktop/scene/scene_layout.h"

namespace plectrum::desktop {

namespace {

using namespace layout;

constexpr int kCapoFrets = 12;
const glm::vec3 kRubber{0.09f, 0.09f, 0.10f};
const glm::vec3 kClampMetal{0.55f, 0.56f, 0.60f};

void buildCapoBar(SceneBuilder& b, SceneNode& bar) {
  float top = stringY(1) + 1.6f, bottom = stringY(6) - 1.6f;
  float pad = -kStringLift - 0.02f;  // the pad's face against the strings
  b.box("capoPad", &bar, {-0.55f, top, pad - 0.7f}, {0.55f, bottom, pad}, plain(kRubber));
  b.box("capoBand", &bar, {-0.42f, top + 0.15f, pad - 0.95f}, {0.42f, bottom - 0.15f, pad - 0.7f},
        plain(kClampMetal));
  b.part("capoScrew", &bar, b.meshes().cylinderZ, {0.0f, bottom - 0.9f, pad - 0.8f},
         {1.1f, 1.1f, 1.2f}, plain(kClampMetal));
}

}  // namespace

void buildCapo(SceneBuilder& b, GuitarModel& m) {
  SceneNode& capo = b.group("capo", m.guitar);
  SceneNode& none = b.group("capo0", &capo);
  none.setActive(false);
  m.capoBars[0] = &none;
  for (int k = 1; k <= kCapoFrets; ++k) {
    float wire = fretWireX(k), width = wire - fretWireX(k - 1);
    SceneNode& bar = b.group("capo" + std::to_string(k), &capo, {wire - 0.3f * width, 0, 0});
    buildCapoBar(b, bar);
    bar.setActive(false);
    m.capoBars[k] = &bar;
  }
}

}  // namespace plectrum::desktop
