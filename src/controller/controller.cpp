// The face over the controller: each call handed to StartScript as it stands.
#include "controller/controller.h"

#include "core/settings_table.h"
#include "core/start_script.h"
#include "library/data_script.h"

namespace plectrum {

// Only the platform reaches StartScript's constructor; scene and choices are assigned in the body,
// so that constructor cannot use them.
Controller::Controller(Platform platform, const SceneHandles& scene, const RunChoices& choices)
    : data_(std::make_unique<DataScript>()), script_(std::make_unique<StartScript>(platform)) {
  // Assigning through the base reference replaces only the SceneHandles part of the script and
  // leaves its other state alone.
  static_cast<SceneHandles&>(*script_) = scene;
  static_cast<RunChoices&>(*script_) = choices;
  // A borrowed pointer: data_ is declared before script_, so it is destroyed after it.
  script_->dataScript = data_.get();
}

// Defined here because unique_ptr needs the complete DataScript and StartScript to delete them,
// and the header only declares them.
Controller::~Controller() = default;

void Controller::StartUp() {
  script_->StartUp();
}
void Controller::ProcessInput() {
  script_->ProcessInput();
}
void Controller::FixedTick() {
  script_->FixedTick();
}
void Controller::DrawMenus() {
  script_->DrawMenus();
}
// The scroller stretches by new width over stored width: from 800 to 1600, position 400 becomes
// 800.
void Controller::fitNewScreenSize() {
  script_->fitNewScreenSize();
}
void Controller::toggleRecording() {
  script_->toggleRecording();
}

void Controller::showMidiNotes(const std::array<int, 7>& notes, const std::array<bool, 7>& struck) {
  script_->showMidiNotes(notes, struck);
}
void Controller::holdMidiChord(const std::vector<int>& noteIds) {
  script_->holdMidiChord(noteIds);
}

// A live view of the script's own base part, not a snapshot; it must not outlive the controller.
const ShownPlay& Controller::shown() const {
  return *script_;
}
bool Controller::fixedStepsWanted() const {
  return script_->fixedStepsWanted();
}
bool Controller::animating() const {
  return script_->animating();
}
bool Controller::confirmationMarkPending() const {
  return script_->confirmationMarkPending();
}
bool Controller::confirmationMarkShows() const {
  return script_->confirmationMarkShows();
}
OpenStrings Controller::soundingOpenStrings() const {
  return script_->soundingOpenStrings();
}
Envelope Controller::envelopeInForce() const {
  return script_->envelopeInForce();
}
std::vector<std::pair<std::string, std::string>> Controller::storedSettings() const {
  return shownSettings(*script_);
}
// Font size and colour changes are written into this same object, so a kept reference sees them.
const GuiStyle& Controller::inputStyle() const {
  return script_->inputStyle;
}
const GuiStyle& Controller::emptyButton() const {
  return script_->emptyButton;
}

}  // namespace plectrum
