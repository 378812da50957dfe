// Controller: the one face through which the platform drives the guitar's logic, all on the main
// thread. What the platform hands over once (the scene and the run's choices) goes in at
// construction; what only the platform sees (MIDI input) it passes on each frame; it runs the
// entry points; and it reads back what the logic shows and wants through a const view and
// queries. Nothing else of the controller's state is reachable from here.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui.h"
#include "platform/platform.h"
#include "platform/scene_handles.h"
#include "platform/shown_play.h"

namespace plectrum {

class DataScript;
class StartScript;

class Controller {
 public:
  // The platform's services, kept for the controller's lifetime; the scene and the choices are
  // copied in, and the chord library is the controller's own.
  Controller(Platform platform, const SceneHandles& scene, const RunChoices& choices);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // ---- Entry points ----
  void StartUp();           // once, before the first frame: the settings read back, the intro
  void ProcessInput();      // the input as it stands: at each event that plays, and each frame
  void FixedTick();         // each fixed step of 20 ms, while fixedStepsWanted()
  void DrawMenus();         // each GUI pass
  void fitNewScreenSize();  // the window took a new size
  void toggleRecording();   // the platform's own record controls, as the options' record row

  // ---- What only the platform sees, passed on each frame ----
  // Per string 1..6 (index 0 is not a string) the note MIDI input sounds there (-1: none), and
  // whether that note is newly struck, so the status line names it.
  void showMidiNotes(const std::array<int, 7>& notes, const std::array<bool, 7>& struck);
  void holdMidiChord(const std::vector<int>& noteIds);  // the chord held on MIDI input now

  // ---- What the logic shows and wants ----
  const ShownPlay& shown() const;
  bool fixedStepsWanted() const;         // the intro, or an envelope or vibrato under way
  bool animating() const;                // the intro, or the phone's sweep of released strings
  bool confirmationMarkPending() const;  // a Save's or the reset's mark has passes to count
  bool confirmationMarkShows() const;    // and the store has what it confirms: it is drawn
  OpenStrings soundingOpenStrings() const;
  Envelope envelopeInForce() const;
  // Each stored setting's name and its value as text, for the end-to-end tests' state report.
  std::vector<std::pair<std::string, std::string>> storedSettings() const;
  // The menus' styles, for the windows the platform draws in their place.
  const GuiStyle& inputStyle() const;
  const GuiStyle& emptyButton() const;

 private:
  std::unique_ptr<DataScript> data_;
  std::unique_ptr<StartScript> script_;
};

}  // namespace plectrum
