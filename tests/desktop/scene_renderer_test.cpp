// The scene's layer against a fresh drawing: whatever changes in the scene or the window (the
// view scrolls or zooms, the window takes a new size, a part hides, a texture changes, the neck
// is mirrored), the picture the window gets is the one a renderer that never drew before makes
// of the same scene, and a frame with nothing changed shows the same picture again. Drawn
// through SDL's offscreen video driver (EGL; Mesa's software renderer on a machine without a
// GPU), so no display is needed.
#include "desktop/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/render/texture_store.h"
#include "desktop/scene/guitar_scene.h"
#include "desktop/window/gl_driver_residency.h"
#include "desktop/window/sdl_window.h"

namespace plectrum::desktop {
namespace {

constexpr int kWidth = 320, kHeight = 180;

using Pixels = std::vector<std::uint8_t>;

class SceneRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window_ = SdlWindow::open({.width = kWidth, .height = kHeight}, error).release();
    ASSERT_NE(window_, nullptr) << error;
    keepGlDriversLoadedWhenSanitized();
    catalog_ = new TextureCatalog;
    sceneTextures_ = new SceneTextures(addArt(*catalog_));
    textures_ = new TextureStore(*catalog_);
  }
  static void TearDownTestSuite() {
    delete textures_;
    delete sceneTextures_;
    delete catalog_;
    delete window_;
  }

  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    scene_ = std::make_unique<GuitarScene>(kWidth, kHeight, *sceneTextures_);
    // As at start-up: the rhythm screen's strip and chord panel hidden, the capo off.
    scene_->rig().chords->setActive(false);
    scene_->rig().strip->setActive(false);
    for (int fret = 1; fret <= 12; ++fret) guitar().capoBars[fret]->setActive(false);
    scene_->rig().backdrop->setMainTexture(sceneTextures_->backdrops[0]);
    for (SceneNode* part : {guitar().body, guitar().fretboard, guitar().head, guitar().side}) {
      part->setMainTexture(sceneTextures_->skins[0]);
    }
  }

  const GuitarModel& guitar() { return scene_->guitar(); }

  // The picture `renderer` puts in the window; `changed` says whether it drew the scene anew.
  Pixels drawWith(SceneRenderer& renderer, bool* changed = nullptr) {
    bool anew = renderer.update(scene_->graph(), scene_->camera(), width_, height_);
    if (changed) *changed = anew;
    renderer.draw();
    Pixels pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  Pixels drawFresh() {
    SceneRenderer fresh(*textures_);
    return drawWith(fresh);
  }

  static SdlWindow* window_;
  static TextureCatalog* catalog_;
  static SceneTextures* sceneTextures_;
  static TextureStore* textures_;
  std::unique_ptr<GuitarScene> scene_;
  int width_ = kWidth, height_ = kHeight;
};

SdlWindow* SceneRendererTest::window_ = nullptr;
TextureCatalog* SceneRendererTest::catalog_ = nullptr;
SceneTextures* SceneRendererTest::sceneTextures_ = nullptr;
TextureStore* SceneRendererTest::textures_ = nullptr;

std::size_t colours(const Pixels& pixels) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    seen.insert(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
  }
  return seen.size();
}

// How many pixels of two pictures of one size differ.
std::size_t differing(const Pixels& a, const Pixels& b) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  }
  return count + (a.size() != b.size() ? 1 : 0);
}

TEST_F(SceneRendererTest, AFrameWithNothingChangedShowsTheSamePicture) {
  SceneRenderer renderer(*textures_);
  bool changed = false;
  Pixels first = drawWith(renderer, &changed);
  EXPECT_TRUE(changed) << "the first frame has no picture to reuse";
  EXPECT_GT(colours(first), 50u) << "the scene was not drawn";
  Pixels again = drawWith(renderer, &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(differing(again, first), 0u);
  EXPECT_EQ(renderer.pictures(), 1);
}

struct Change {
  const char* what;
  std::function<void(SceneRendererTest&, GuitarScene&, int& width, int& height)> apply;
};

TEST_F(SceneRendererTest, AnyChangeIsDrawnAsAFreshRendererDrawsIt) {
  const std::vector<Change> changes = {
      {"scrolled",
       [](auto&, GuitarScene& s, int&, int&) {
         Vec3 at = s.camera().localPosition();
         s.camera().setLocalPosition({at.x + 1.5f, at.y, at.z});
       }},
      {"zoomed",
       [](auto&, GuitarScene& s, int&, int&) {
         s.guitar().guitar->setLocalScale({1.3f, 1.3f, 1.3f});
       }},
      {"resized",
       [](auto&, GuitarScene& s, int& w, int& h) {
         w = 200;
         h = 150;
         s.resize(w, h);
       }},
      {"a part hidden",
       [](auto&, GuitarScene& s, int&, int&) { s.guitar().inlays->setActive(false); }},
      {"a part shown", [](auto&, GuitarScene& s, int&, int&) { s.rig().strip->setActive(true); }},
      {"a new backdrop",
       [](SceneRendererTest& t, GuitarScene& s, int&, int&) {
         s.rig().backdrop->setMainTexture(t.sceneTextures_->backdrops[2]);
       }},
      {"a new skin",
       [](SceneRendererTest& t, GuitarScene& s, int&, int&) {
         s.guitar().fretboard->setMainTexture(t.sceneTextures_->skins[3]);
       }},
      {"mirrored", [](auto&, GuitarScene& s, int&, int&) { s.camera().setMirrored(true); }},
  };
  for (const Change& change : changes) {
    SetUp();
    width_ = kWidth;
    height_ = kHeight;
    SceneRenderer renderer(*textures_);
    Pixels before = drawWith(renderer);
    change.apply(*this, *scene_, width_, height_);
    bool changed = false;
    Pixels after = drawWith(renderer, &changed);
    EXPECT_TRUE(changed) << change.what;
    EXPECT_GT(differing(after, before), 0u) << change.what << ": the change shows nowhere";
    EXPECT_EQ(differing(after, drawFresh()), 0u)
        << change.what << ": the window shows a stale picture";
  }
}

}  // namespace
}  // namespace plectrum::desktop
