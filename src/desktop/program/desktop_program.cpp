// Wiring of the windowed program: the window and its GL context, the pictures, the scene, the
// platform services, the controller, and the loop.
#include "desktop/program/desktop_program.h"

#include <SDL.h>

#include <clocale>
#include <cstdint>
#include <iostream>
#include <memory>

#include "core/start_script.h"
#include "desktop/ads/null_ad_sdk.h"
#include "desktop/audio/audio_engine.h"
#include "desktop/gui/imgui_gui.h"
#include "desktop/input/sdl_input.h"
#include "desktop/program/desktop_application.h"
#include "desktop/program/imgui_backend.h"
#include "desktop/program/main_loop.h"
#include "desktop/program/timer_scheduler.h"
#include "desktop/render/scene_renderer.h"
#include "desktop/render/texture_store.h"
#include "desktop/scene/guitar_scene.h"
#include "desktop/store/sqlite_store.h"
#include "desktop/window/sdl_window.h"

namespace plectrum::desktop {

namespace {

// Everything that lives while the window is open, in the order it must be built.
struct Program {
  Program(const ProgramOptions& options, SdlWindow& window)
      : catalog(),
        sceneTextures(addArt(catalog)),
        textures(catalog),
        renderer(textures),
        audio({.soundFontPath = options.soundFontPath.string()}),
        scene(window.width(), window.height(), sceneTextures,
              [this](int stringId, int noteId) { return audio.voice(stringId, noteId); }),
        application(window.width(), window.height()),
        input(options.touch, window.width(), window.height()),
        gui(window.height(),
            [this](Texture t) {
              return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(textures.find(t)));
            }),
        store(options.storePath),
        script(Platform{.application = &application,
                        .input = &input,
                        .picker = &scene.picker(),
                        .gui = &gui,
                        .prefs = &store,
                        .scheduler = &scheduler,
                        .ads = &ads}) {
    scene.assignTo(script);
    script.dataScript = &data;
    script.adUnitId = options.adUnitId.empty() ? "plectrum-house" : options.adUnitId;
  }

  TextureCatalog catalog;
  SceneTextures sceneTextures;
  TextureStore textures;
  SceneRenderer renderer;
  AudioEngine audio;
  GuitarScene scene;
  DesktopApplication application;
  SdlInput input;
  ImGuiGui gui;
  SqliteStore store;
  TimerScheduler scheduler;
  NullAdSdk ads;
  DataScript data;
  StartScript script;
};

bool pollEvents(ImGuiBackend& imgui, SdlInput& input) {
  input.beginFrame();
  SDL_Event event;
  bool running = true;
  while (SDL_PollEvent(&event)) {
    imgui.handle(event);
    input.handle(event);
    if (event.type == SDL_QUIT) running = false;
  }
  return running;
}

void loop(Program& p, SdlWindow& window, ImGuiBackend& imgui) {
  FrameHooks hooks;
  hooks.pollEvents = [&] { return pollEvents(imgui, p.input); };
  hooks.beforeInput = [&](double now) { p.scheduler.runDue(now); };
  hooks.processInput = [&] { p.script.ProcessInput(); };
  hooks.fixedTick = [&] { p.script.FixedTick(); };
  hooks.drawFrame = [&] {
    imgui.newFrame();
    p.gui.runPasses([&] { p.script.DrawMenus(); });
    p.renderer.draw(p.scene.graph(), p.scene.camera(), window.width(), window.height());
    imgui.render();
    window.swap();
  };
  hooks.quitRequested = [&] { return p.application.quitRequested(); };
  runMainLoop(hooks);
}

}  // namespace

int runProgram(const ProgramOptions& options) {
  std::setlocale(LC_ALL, "");
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::open(
      {.width = options.width, .height = options.height, .fullscreen = options.fullscreen}, error);
  if (!window) {
    std::cerr << error << '\n';
    return 1;
  }
  ImGuiBackend imgui;
  auto program = std::make_unique<Program>(options, *window);
  if (!program->renderer.valid()) {
    std::cerr << "plectrum: cannot build the scene's shader (" << program->renderer.error()
              << "); giving up\n";
    return 1;
  }
  if (!imgui.start(*window)) {
    std::cerr << "plectrum: cannot start the GUI on this OpenGL context; giving up\n";
    return 1;
  }
  // The samples render while the intro plays; without a sound card the program runs silent.
  program->audio.startSampleRendering();
  program->audio.openDevice();
  program->script.StartUp();
  loop(*program, *window, imgui);
  return 0;
}

}  // namespace plectrum::desktop
