// The scene's share of a frame at 1280 x 720 under Mesa's software renderer (SDL's offscreen
// driver, no display): drawn anew, as while the view scrolls, against its layer copied to the
// window, as while the player strums or taps. Wall time to the end of the drawing, since the
// renderer's own threads do most of the work; process CPU per frame beside it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "desktop/render/scene_renderer.h"
#include "desktop/render/texture_store.h"
#include "desktop/scene/guitar_scene.h"
#include "desktop/window/sdl_window.h"

namespace plectrum::desktop {
namespace {

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

void drawFrames(benchmark::State& state, bool scrolling) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::open({.width = 1280, .height = 720}, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  TextureCatalog catalog;
  SceneTextures art = addArt(catalog);
  TextureStore textures(catalog);
  GuitarScene scene(1280, 720, art);
  scene.rig().chords->setActive(false);
  scene.rig().strip->setActive(false);
  scene.rig().backdrop->setMainTexture(art.backdrops[0]);
  SceneRenderer renderer(textures);
  Vec3 home = scene.camera().localPosition();
  long frame = 0;
  double cpuStart = processCpuSeconds();
  for (auto _ : state) {
    if (scrolling)
      scene.camera().setLocalPosition({home.x + 0.01f * (++frame % 100), home.y, home.z});
    renderer.update(scene.graph(), scene.camera(), 1280, 720);
    renderer.draw();
    glFinish();
  }
  double frames = static_cast<double>(state.iterations());
  state.counters["process_cpu_ms_per_frame"] = 1000 * (processCpuSeconds() - cpuStart) / frames;
  state.counters["pictures"] = static_cast<double>(renderer.pictures());
}

void BM_SceneDrawnAnew(benchmark::State& state) {
  drawFrames(state, true);
}
void BM_SceneLayerReused(benchmark::State& state) {
  drawFrames(state, false);
}

BENCHMARK(BM_SceneDrawnAnew)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLayerReused)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plectrum::desktop
