// Wiring of the windowed program: the window and its GL context, the pictures, the scene, the
// platform services, the controller, and the loop.
#include "desktop/program/desktop_program.h"

#include <SDL.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <memory>

#include "controller/controller.h"
#include "desktop/ads/house_ad_overlay.h"
#include "desktop/ads/house_ads.h"
#include "desktop/audio/audio_engine.h"
#include "desktop/audio/note_tap.h"
#include "desktop/e2e/recording_gui.h"
#include "desktop/e2e/run_stats.h"
#include "desktop/e2e/state_report.h"
#include "desktop/gui/imgui_gui.h"
#include "desktop/gui/jack_badge.h"
#include "desktop/gui/quit_question.h"
#include "desktop/gui/recording_badge.h"
#include "desktop/gui/settings_badge.h"
#include "desktop/input/sdl_input.h"
#include "desktop/jack/jack_client.h"
#include "desktop/midi/midi_link.h"
#include "desktop/midi/midi_neck_display.h"
#include "desktop/program/controller_midi_tuning.h"
#include "desktop/program/data_folder.h"
#include "desktop/program/desktop_application.h"
#include "desktop/program/frame_fence.h"
#include "desktop/program/imgui_backend.h"
#include "desktop/program/loop_waker.h"
#include "desktop/program/main_loop.h"
#include "desktop/program/shown_state.h"
#include "desktop/program/timer_scheduler.h"
#include "desktop/render/scene_renderer.h"
#include "desktop/render/texture_store.h"
#include "desktop/scene/guitar_scene.h"
#include "desktop/session/nsm_client.h"
#include "desktop/store/sqlite_store.h"
#include "desktop/window/gl_driver_residency.h"
#include "desktop/window/sdl_window.h"
#include "platform/screen_modes.h"

namespace plectrum::desktop {

namespace {

// Every scene handle the controller is given.
SceneHandles handlesOf(GuitarScene& scene) {
  SceneHandles handles;
  scene.assignTo(handles);
  return handles;
}

// What the command line chose for this run alone.
RunChoices runChoicesOf(const ProgramOptions& options) {
  return {.adUnitId = options.adUnitId.empty() ? "plectrum-house" : options.adUnitId,
          .tempoGiven = options.tempo,
          .patternGiven = options.strumPattern,
          .midiChordsGiven = options.midiChords};
}

// Everything that lives while the window is open, in the order it must be built.
struct Program {
  Program(const ProgramOptions& options, SdlWindow& window)
      : started(std::chrono::steady_clock::now()),
        catalog(),
        sceneTextures(addArt(catalog)),
        jack(options.audioApi == AudioApi::kJack
                 ? JackClient::create({.name = options.jackClientName,
                                       .audio = true,
                                       .connectPlayback = options.jackConnectPlayback})
                 : nullptr),
        textures(catalog),
        renderer(textures),
        audio({.soundFontPath = options.soundFontPath.string(),
               .deviceBufferFrames = options.audioBufferFrames,
               .takesFolder = options.takesFolder}),
        stats(options.statsPath.empty() ? nullptr
                                        : std::make_unique<RunStats>(options.statsPath, audio)),
        scene(window.width(), window.height(), sceneTextures,
              [this](int stringId, int noteId) {
                return tap.tapped(
                    stats ? stats->measuredVoice(stringId, noteId) : audio.voice(stringId, noteId),
                    stringId, noteId);
              }),
        application(window.width(), window.height()),
        input(options.touch, window.width(), window.height()),
        gui(window.height(),
            [this](Texture t) {
              return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(textures.find(t)));
            }),
        recorder(gui),
        store(options.storePath),
        scheduler([this] { return seconds(); }),
        ads(dataFolder() / "house_ads", !options.noAds),
        midi(options.midi, store, audio.liveNotes(), tap, std::cerr),
        menuGui(options.e2eStatePath.empty() ? static_cast<Gui*>(&gui) : &recorder),
        controller(Platform{.application = &application,
                            .input = &input,
                            .picker = &scene.picker(),
                            .gui = menuGui,
                            .prefs = &store,
                            .scheduler = &scheduler,
                            .ads = &ads,
                            .sound = &audio,
                            .midi = &midi,
                            .strummer = &audio.strummer()},
                   handlesOf(scene), runChoicesOf(options)) {
    catalog = TextureCatalog();  // the pictures live in the textures now
    audio.playThrough(jack.get());
    tap.addListener(&audio.recorder());
    audio.takeChannelsFrom([this] { return midi.stringChannels(); });
    scene.picker().setMenuControls([this](Vec2 point) {
      return gui.controlAt(point) || recordingBadge.covers(point.x, point.y);
    });
    if (!options.e2eStatePath.empty()) {
      report = std::make_unique<StateReport>(options.e2eStatePath, scene.picker().targets());
    }
  }

  // The JACK client stops mixing and playing MIDI before the mixer and the MIDI player go, and
  // the sound card stops mixing before the waker its strums call goes.
  ~Program() {
    if (jack) jack->close();
    audio.closeDevice();
  }

  // Seconds on a steady clock since the program started: the loop's and the timers' time.
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }

  std::chrono::steady_clock::time_point started;
  TextureCatalog catalog;
  SceneTextures sceneTextures;
  std::unique_ptr<JackClient> jack;  // with --audio-api jack: the sound and the MIDI ports
  TextureStore textures;
  SceneRenderer renderer;
  AudioEngine audio;
  std::unique_ptr<RunStats> stats;  // with --stats only
  NoteTap tap;                      // the guitar's notes as events, for MIDI out and the takes
  GuitarScene scene;
  DesktopApplication application;
  SdlInput input;
  ImGuiGui gui;
  RecordingGui recorder;  // the menus draw through it with --e2e-state
  SqliteStore store;
  SettingsBadge settingsBadge;  // shows when changed settings are not being saved
  TimerScheduler scheduler;
  HouseAdSdk ads;
  std::unique_ptr<LoopWaker> midiWaker;  // outlives the MIDI that calls it
  MidiLink midi;
  MidiNeckDisplay midiDisplay;
  std::unique_ptr<StateReport> report;  // with --e2e-state only
  RecordingBadge recordingBadge;
  JackBadge jackBadge;           // while the JACK server is gone
  QuitQuestion quitQuestion;     // while changed settings are not in the file
  bool quitAnswered = false;     // the user chose to quit all the same
  bool markOnLastFrame = false;  // the confirmation mark was due as the last frame began
  bool windowShowsLastFrame = false;
  Gui* menuGui;  // the menus draw through it: the GUI, or with --e2e-state its recorder
  Controller controller;
};

// The steady-clock time at which SDL stamped an event (its stamps are milliseconds).
RunStats::Clock::time_point eventTime(const SDL_Event& event) {
  std::uint32_t age = SDL_GetTicks() - event.common.timestamp;
  return RunStats::Clock::now() - std::chrono::milliseconds(age);
}

bool startsNotes(const SDL_Event& event) {
  return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
         (event.type == SDL_KEYDOWN && event.key.repeat == 0);
}

// Ctrl+Q, the desktop's key for quitting, on whatever key the layout puts Q.
bool isQuitShortcut(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q &&
         (event.key.keysym.mod & KMOD_CTRL) != 0 && event.key.repeat == 0;
}

// The controller reads the input as it stands; a shown ad, or the quit question, holds play.
void readInput(Program& p) {
  if (!p.ads.shownCard() && !p.quitQuestion.asking()) p.controller.ProcessInput();
  p.input.markRead();
}

// Handles one event. Each event that can start or stop a note reaches the controller as soon as
// it is read, on its own, so that a tap shorter than a frame, or a trill, loses nothing; the
// scene and the menus catch up at the next frame.
void handleEvent(Program& p, ImGuiBackend& imgui, const SDL_Event& event) {
  // Uncovered, shown again, resized: what the window shows may no longer be the last frame.
  if (event.type == SDL_WINDOWEVENT) p.windowShowsLastFrame = false;
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
    toggleFullscreen(event.key.windowID);  // the new size arrives as an event of its own
    return;
  }
  // Ctrl+Q and the window's close button are the user quitting, and may be asked about like
  // the Exit button.
  if (isQuitShortcut(event) ||
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    p.application.quit();
    return;
  }
  imgui.handle(event);
  // Letters typed into a name field are text, not notes; releases still reach the guitar.
  bool typing = event.type == SDL_KEYDOWN && ImGui::GetIO().WantTextInput;
  if (typing || !p.input.handle(event)) return;
  if (p.stats && startsNotes(event)) p.stats->inputEvent(eventTime(event));
  readInput(p);
  if (p.stats) p.stats->poll();
}

// Waits up to `seconds` for the first event, then takes every one already there.
int serveEvents(Program& p, ImGuiBackend& imgui, double seconds) {
  SDL_Event event;
  int milliseconds = static_cast<int>(std::ceil(seconds * 1000.0));
  if (!SDL_WaitEventTimeout(&event, milliseconds)) return 0;
  int handled = 0;
  do {
    handleEvent(p, imgui, event);
    if (event.type == SDL_QUIT) return -1;
    ++handled;
  } while (SDL_PollEvent(&event));
  return handled;
}

// The controller's own motion (the intro, the phone's sweep); the confirmation mark counts
// passes; the recording badge counts the seconds of a take, and a line about a take shows for a
// while.
bool animating(const Program& p) {
  if (p.controller.animating()) return true;
  // The mark counts the menus' passes, and a house ad card holds them: no frames for it then. It
  // waits for the store; once its count is out, one more frame takes it off the screen, which
  // the pass that counted to 0 may still have drawn it on.
  bool markDue = p.controller.confirmationMarkShows() || p.markOnLastFrame;
  if (markDue && !p.ads.shownCard()) return true;
  return p.audio.recording() || p.recordingBadge.showingNotice();
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// The recording controls over the menus. The record button has its place on the lead guitar's
// play screen; a click on it starts a take, or stops the one running, as the options' record
// row does, status and all.
void drawRecordingControls(Program& p, SdlWindow& window, ImFont* font) {
  const TakeRecorder& take = p.audio.recorder();
  TakeView view{p.audio.recording(), take.secondsRecorded(), p.audio.recordingProblem(),
                take.wavPath().string(), p.controller.shown().mainMode == kModeReady};
  double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (p.recordingBadge.draw(view, static_cast<float>(window.width()),
                            static_cast<float>(window.height()), font, now,
                            p.gui.lastTextFields())) {
    p.controller.toggleRecording();
  }
}

// The quit question in the menus' place. Changes that land meanwhile leave nothing to ask.
void drawQuitQuestion(Program& p, SdlWindow& window) {
  auto saveElsewhere = [&p](const std::filesystem::path& path, std::string& error) {
    if (!p.store.saveCopyTo(path, error)) return false;
    std::cerr << "plectrum: saved every setting to " << path.string() << "; start with --prefs "
              << path.string() << " to use them\n";
    return true;
  };
  QuitQuestion::Answer answer = QuitQuestion::Answer::None;
  p.gui.runPasses([&] {
    p.recorder.beginPass(p.controller.shown().mainMode);
    QuitQuestion::Answer chosen = p.quitQuestion.draw(
        *p.menuGui, p.controller.inputStyle(), p.controller.emptyButton(),
        static_cast<float>(window.width()), static_cast<float>(window.height()), saveElsewhere);
    if (chosen != QuitQuestion::Answer::None) answer = chosen;
  });
  if (answer == QuitQuestion::Answer::Quit || p.store.changesSaved()) {
    p.quitAnswered = true;
    p.application.quit();
  }
}

// Quitting while changed settings wait for a file that fails them asks first; a signal, which
// arrives as SDL_QUIT, is never asked about.
bool quitNow(Program& p) {
  if (!p.application.quitRequested()) return false;
  if (p.quitAnswered || p.store.changesSaved() ||
      p.store.saveStatus().state == SaveStatus::State::Saving) {
    return true;
  }
  p.application.cancelQuit();
  if (!p.quitQuestion.asking()) {
    SaveStatus status = p.store.saveStatus();
    std::string why = status.state == SaveStatus::State::NotAFile ? status.reason + " is not a file"
                                                                  : status.reason;
    p.quitQuestion.ask(why, p.store.unsavedChanges().describe(4), suggestedSettingsCopy());
  }
  return false;
}

// The menus, or the house ad over everything while one is shown.
void drawMenus(Program& p, SdlWindow& window, ImFont* adTitleFont, ImFont* adTextFont) {
  if (drawHouseAdOverlay(p.ads, static_cast<float>(window.width()),
                         static_cast<float>(window.height()), adTitleFont, adTextFont)) {
    return;
  }
  if (p.quitQuestion.asking()) {
    drawQuitQuestion(p, window);
    return;
  }
  p.gui.runPasses([&] {
    p.recorder.beginPass(p.controller.shown().mainMode);
    p.controller.DrawMenus();
  });
  // Small, so it stays above the rhythm screen's group caption.
  drawRecordingControls(p, window, p.gui.fonts().nearest(window.height() * 3 / 100));
}

std::optional<ReportedAd> reportedAd(const Program& p, const SdlWindow& window) {
  if (!p.ads.shownCard()) return std::nullopt;
  return ReportedAd{
      p.ads.shownCard()->title,
      houseAdCloseButton(static_cast<float>(window.width()), static_cast<float>(window.height()))};
}

// How soon the loop looks again at changes on their way to the settings file.
constexpr double kStoreLookSeconds = 0.01;

// The longest a frame waits for its drawing while serving input; past it the swap waits.
constexpr double kLongestDrawingWait = 0.25;

// MIDI input plays with the tuning and envelope the controller holds now.
void updateMidi(Program& p) {
  MidiTuning tuning = midiTuningOf(p.controller.soundingOpenStrings());
  Envelope envelope = p.controller.envelopeInForce();
  p.midi.update(tuning, envelope.startAttackVolume, envelope.volumeAttackStep,
                envelope.volumeReleaseStep);
  if (std::optional<MidiStringNotes> notes =
          p.midiDisplay.update(p.midi.player(), p.scene.midiMarkers(), tuning)) {
    p.controller.showMidiNotes(notes->notes, notes->struck);
  }
  engine::MidiChordCatcher& catcher = p.midi.chordCatcher();
  catcher.setChordMode(p.controller.shown().midiChords == "yes");
  std::array<uint64_t, 2> held = catcher.heldChord();
  std::vector<int> heldNoteIds;
  for (int note = 0; note < 128; ++note) {
    int noteId = note - engine::kMidiOfNoteZero;
    if ((held[note / 64] >> (note % 64) & 1u) && noteId >= 0 && noteId < engine::kNoteCount) {
      heldNoteIds.push_back(noteId);
    }
  }
  p.controller.holdMidiChord(heldNoteIds);
}

// An event that wakes the loop, so the neck shows what MIDI input plays at the next frame, once
// the note is already on its way to the mixer, and so the notes the strums struck go out (MIDI
// out, the take's file) as the mixer plays them. The wake comes on the MIDI thread (JACK's
// process thread among them) or the audio thread, so it only posts to the waker, whose own
// thread pushes the event under SDL's lock.
void wakeLoopForMidi(Program& p) {
  static const Uint32 kMidiEvent = SDL_RegisterEvents(1);
  if (kMidiEvent == static_cast<Uint32>(-1)) return;
  p.midiWaker = std::make_unique<LoopWaker>(kMidiEvent);
  p.midi.player().setDisplayWake([waker = p.midiWaker.get()] { waker->wake(); });
  p.midi.chordCatcher().setWake([waker = p.midiWaker.get()] { waker->wake(); });
  p.audio.struckNotes().setWake([waker = p.midiWaker.get()] { waker->wake(); });
}

// An event that wakes the loop when the JACK server goes away or comes back, so the note and
// the options show it at once. Pushed from the JACK client's watcher thread.
void wakeLoopForJack(Program& p) {
  static const Uint32 kJackEvent = SDL_RegisterEvents(1);
  if (!p.jack || kJackEvent == static_cast<Uint32>(-1)) return;
  p.jack->setStateWake([] {
    SDL_Event event{};
    event.type = kJackEvent;
    SDL_PushEvent(&event);
  });
}

// An event that wakes the loop when the session manager asks for a save; pushed from liblo's
// thread.
void wakeLoopForSession(NsmClient* session) {
  static const Uint32 kSaveEvent = SDL_RegisterEvents(1);
  if (!session || kSaveEvent == static_cast<Uint32>(-1)) return;
  session->setSaveWake([] {
    SDL_Event event{};
    event.type = kSaveEvent;
    SDL_PushEvent(&event);
  });
}

// Whether plectrum's sound or MIDI goes through a JACK client whose server has gone.
bool jackServerGone(const Program& p) {
  return (p.jack && !p.jack->alive()) || (p.midi.usesJack() && !p.midi.connected());
}

// The window took a new size (dragged, maximised, full screen or back): all that depends on it
// is laid out again as at a start at that size, and the controller keeps its play.
bool followWindowSize(Program& p, SdlWindow& window, ImGuiBackend& imgui) {
  if (!window.updateSize()) return false;
  int width = window.width(), height = window.height();
  p.application.resize(width, height);
  p.input.resize(width, height);
  p.scene.resize(width, height);
  p.gui.resize(height);
  imgui.fontsChanged();
  p.controller.fitNewScreenSize();
  return true;
}

// A save the session manager asked for is answered once every setting so far is in the file.
void answerSessionSave(Program& p, NsmClient* session) {
  if (!session || !session->takeSaveRequest()) return;
  session->answerSave(p.store.waitUntilSaved(SqliteStore::kQuitGrace));
}

void loop(Program& p, SdlWindow& window, ImGuiBackend& imgui, NsmClient* session) {
  LoopHooks hooks;
  RunStats* stats = p.stats.get();
  double frameCpuStart = threadCpuSeconds();
  // The house ad's and the badges' fonts, chosen again whenever the window's height changes.
  ImFont *adTitleFont = nullptr, *adTextFont = nullptr, *badgeFont = nullptr;
  auto chooseFonts = [&] {
    adTitleFont = p.gui.fonts().nearest(window.height() * 6 / 100);
    adTextFont = p.gui.fonts().nearest(window.height() * 4 / 100);
    badgeFont = p.gui.fonts().nearest(window.height() * 3 / 100);
  };
  chooseFonts();
  hooks.now = [&] { return p.seconds(); };
  hooks.serveEvents = [&](double seconds) {
    int served = serveEvents(p, imgui, seconds);
    p.tap.passOn(p.audio.struckNotes());
    answerSessionSave(p, session);
    return served;
  };
  // While changes are on their way to the settings file the loop looks again soon, so the
  // confirmation mark and the settings note follow the writer within a few milliseconds.
  hooks.nextTimerDue = [&]() -> std::optional<double> {
    std::optional<double> due = p.scheduler.nextDue();
    if (p.store.changesSaved()) return due;
    double soon = hooks.now() + kStoreLookSeconds;
    return due ? std::min(*due, soon) : soon;
  };
  hooks.runTimers = [&](double now) { return p.scheduler.runDue(now); };
  hooks.fixedStepsWanted = [&] { return p.controller.fixedStepsWanted(); };
  hooks.fixedTick = [&] { p.controller.FixedTick(); };
  hooks.animating = [&] {
    p.store.lookAtWriter();
    return animating(p) || p.quitQuestion.asking() ||
           p.settingsBadge.wantsFrame(p.store.saveStatus(), hooks.now()) ||
           p.jackBadge.shown() != jackServerGone(p);
  };
  hooks.drawFrame = [&](const std::function<void(double)>& serve) {
    auto servePending = [&] { serve(0.0); };
    ShownState shownBefore = shownState(p.controller, p.ads);
    if (followWindowSize(p, window, imgui)) chooseFonts();
    if (stats) stats->frameStarted();
    readInput(p);  // the rules that count frames
    if (stats) stats->poll();
    updateMidi(p);
    imgui.newFrame();
    p.markOnLastFrame = p.controller.confirmationMarkPending();
    drawMenus(p, window, adTitleFont, adTextFont);
    const std::string& badge = p.settingsBadge.update(p.store.saveStatus(), hooks.now());
    p.settingsBadge.draw(static_cast<float>(window.width()), static_cast<float>(window.height()),
                         badgeFont);
    p.jackBadge.update(jackServerGone(p));
    p.jackBadge.draw(static_cast<float>(window.width()), static_cast<float>(window.height()),
                     badgeFont);
    bool changed = imgui.endFrame();
    // A frame that would look as the window already does is not drawn: while the player
    // strums or taps, most frames change nothing on screen.
    bool sceneChanged =
        p.renderer.update(p.scene.graph(), p.scene.camera(), window.width(), window.height());
    if (changed || sceneChanged || !p.windowShowsLastFrame) {
      p.windowShowsLastFrame = true;  // until a window event served while drawing says not
      servePending();
      p.renderer.draw(servePending);
      imgui.draw();
      waitForDrawing([&] { serve(kDrawingPoll); }, kLongestDrawingWait);
      window.swap();
      if (stats) stats->frameDrawn(p.renderer.pictures());
    }
    servePending();
    if (p.report) {
      std::optional<GuitarChoice> heard = p.audio.heardGuitar();
      p.report->setSampleLayers(p.audio.sampleLayersHeard(), heard ? static_cast<int>(*heard) : -1);
      p.report->write(p.controller.shown(), p.controller.storedSettings(), p.scene.camera(),
                      p.recorder, badge, reportedAd(p, window), p.recordingBadge.notice(),
                      {.events = imgui.inputSeenByFrame(),
                       .pointerX = imgui.pointerXSeenByFrame(),
                       .pointerY = imgui.pointerYSeenByFrame()});
    }
    if (stats) {
      stats->firstFrameShown();
      double now = threadCpuSeconds();
      stats->frameCpuTime(now - frameCpuStart);
      frameCpuStart = now;
    }
    return changed || p.gui.clickedInLastFrame() || shownState(p.controller, p.ads) != shownBefore;
  };
  hooks.quitRequested = [&] { return quitNow(p); };
  hooks.framePeriod = [&] {
    int hertz = window.refreshRate();
    return hertz > 0 ? 1.0 / hertz : kDefaultFramePeriod;
  };
  runMainLoop(hooks);
  if (stats) stats->writeReport();
}

// The intro's own steps, run at once, leave the controller exactly where the intro would; the
// samples it would have covered are waited for, so the first note played is heard.
void skipIntro(Program& p) {
  while (p.controller.shown().mainMode == kModeDemo) p.controller.FixedTick();
  p.audio.waitForSamples();
}

}  // namespace

int runProgram(const ProgramOptions& options, NsmClient* session) {
  std::setlocale(LC_ALL, "");
  // The window's close button arrives as the window's event only, so quitting by it can be
  // asked about; SDL_QUIT then means a signal.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::open(
      {.width = options.width, .height = options.height, .fullscreen = options.fullscreen}, error);
  if (!window) {
    std::cerr << error << '\n';
    return 1;
  }
  keepGlDriversLoadedWhenSanitized();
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
  // The samples of the stored guitar render while the intro plays; without a sound card the
  // program runs silent.
  program->controller.StartUp();
  program->audio.startSampleRendering();
  if (options.skipIntro) skipIntro(*program);
  if (!program->audio.openDevice() && program->jack) {
    std::cerr << "plectrum: no JACK server running; no sound until one starts\n";
  }
  wakeLoopForMidi(*program);
  wakeLoopForJack(*program);
  program->midi.start(program->jack.get());
  // The loop paces the frames itself and serves input while a frame is drawn; a swap that
  // waited for the display would hold the input up for as long.
  SDL_GL_SetSwapInterval(0);
  if (!options.recordPath.empty()) program->audio.startRecordingTo(options.recordPath);
  wakeLoopForSession(session);
  if (session) session->answerOpen();
  loop(*program, *window, imgui, session);
  program->midi.stop();  // notes still sounding elsewhere end now
  return 0;
}

}  // namespace plectrum::desktop
