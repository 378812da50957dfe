// The sound rows at the end of the options window: which guitar the notes are rendered from,
// and the record button. The guitar is stored at once under a key of our own; a take is not a
// setting and ends with the program at the latest.
#include <string>

#include "core/settings_table.h"
#include "menus/option_rows.h"
#include "menus/sound_settings.h"

namespace plectrum {

namespace {

void stepGuitar(StartScript& s, int step) {
  s.guitarId = (s.guitarId + step + kGuitarChoiceCount) % kGuitarChoiceCount;
  storeSetting(s, kGuitarSetting);
  s.platform.sound->chooseGuitar(static_cast<GuitarChoice>(s.guitarId));
  s.mainMessage = std::string("Guitar\n") + kGuitarShortNames[s.guitarId];
}

}  // namespace

void StartScript::toggleRecording() {
  SoundOptions& sound = *platform.sound;
  if (sound.recording()) {
    sound.stopRecording();
    mainMessage = "Take\nSaved";
  } else {
    mainMessage = sound.startRecording() ? "Rec.\nOn" : "Cannot\nRecord";
  }
}

void StartScript::restoreGuitar() {
  loadSetting(*this, kGuitarSetting);
  platform.sound->chooseGuitar(static_cast<GuitarChoice>(guitarId));
}

void StartScript::ChangeGuitar() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(*this, kIconSmallDown)) stepGuitar(*this, -1);
  optionCaption(*this, std::string("Guitar = ") + kGuitarNames[guitarId], 0.25f * w, 0.1f * h);
  if (optionIconButton(*this, kIconSmallUp)) stepGuitar(*this, +1);
  gui.flexibleSpace();
  endOptionRow(*this);
}

// Where the sound goes, shown only: the platform connects it.
void StartScript::SoundOutputRow() {
  std::string output = platform.sound->soundOutput();
  if (output.empty()) return;
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  gui.beginHorizontal();
  gui.flexibleSpace();
  optionCaption(*this, "Audio = " + output, 0.5f * w, 0.1f * h);
  gui.flexibleSpace();
  endOptionRow(*this);
}

void StartScript::RecordWhatYouPlay() {
  const char* caption = platform.sound->recording() ? "Stop Recording" : "Record What You Play";
  if (centredButtonRow(*this, caption, 0.4f)) toggleRecording();
}

}  // namespace plectrum
