// The MIDI rows at the end of the options window: the port MIDI input plays from, the port the
// guitar's notes go out to, and whether each string sends on a channel of its own. The platform
// opens what is chosen and keeps it in its settings; without MIDI there are no rows.
#include <string>
#include <vector>

#include "core/start_script.h"
#include "menus/option_rows.h"

namespace plectrum {

namespace {

using Direction = MidiPorts::Direction;

void stepPort(StartScript& s, Direction direction, int step) {
  MidiPorts& midi = *s.platform.midi;
  int count = static_cast<int>(midi.choices(direction).size());
  midi.choose(direction, (midi.chosen(direction) + step + count) % count);
  const char* name = direction == Direction::kInput ? "MIDI In\n" : "MIDI Out\n";
  s.mainMessage = std::string(name) + (midi.chosen(direction) == 0 ? "Off" : "On");
}

// A port's caption is wide: port names are long.
void portRow(StartScript& s, Direction direction, const char* prefix) {
  MidiPorts& midi = *s.platform.midi;
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(s, kIconNoteDown)) stepPort(s, direction, -1);
  std::vector<std::string> choices = midi.choices(direction);
  int chosen = midi.chosen(direction);
  std::string shown =
      chosen >= 0 && chosen < static_cast<int>(choices.size()) ? choices[chosen] : "";
  optionCaption(s, prefix + shown, 0.5f * w, 0.1f * h);
  if (optionIconButton(s, kIconNoteUp)) stepPort(s, direction, +1);
  gui.flexibleSpace();
  endOptionRow(s);
}

void channelRow(StartScript& s) {
  MidiPorts& midi = *s.platform.midi;
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  optionMark(s, midi.channelPerString(), 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("1 - 6", s.emptyButton, 0.1f * w, 0.1f * h)) {
    midi.setChannelPerString(true);
    s.mainMessage = "Channels\n1 - 6";
  }
  gui.flexibleSpace();
  optionCaption(s, "MIDI Out Channels", 0.25f * w, 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("1", s.emptyButton, 0.1f * w, 0.1f * h)) {
    midi.setChannelPerString(false);
    s.mainMessage = "Channel\n1";
  }
  gui.flexibleSpace();
  optionMark(s, !midi.channelPerString(), 0.1f * h);
  gui.flexibleSpace();
  endOptionRow(s);
}

}  // namespace

void StartScript::MidiRows() {
  if (!platform.midi) return;
  portRow(*this, Direction::kInput, "MIDI In = ");
  portRow(*this, Direction::kOutput, "MIDI Out = ");
  channelRow(*this);
}

}  // namespace plectrum
