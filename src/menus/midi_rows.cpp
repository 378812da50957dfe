// The MIDI rows at the end of the options window: the port MIDI input plays from, the port the
// guitar's notes go out to, whether each string sends on a channel of its own and which string
// comes first, whether input's channel picks the string, and the strings' first channel. The
// platform opens what is chosen and keeps it in its settings; without MIDI there are no rows.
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

// Two buttons either side of the row's caption, each beside its mark; 0 when the left one is
// clicked, 1 the right, -1 neither.
int twoChoiceRow(StartScript& s, const std::string& caption, const std::string& left,
                 const std::string& right, bool leftChosen, float buttonShare) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  int clicked = -1;
  gui.beginHorizontal();
  gui.flexibleSpace();
  optionMark(s, leftChosen, 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton(left, s.emptyButton, buttonShare * w, 0.1f * h)) clicked = 0;
  gui.flexibleSpace();
  optionCaption(s, caption, 0.25f * w, 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton(right, s.emptyButton, buttonShare * w, 0.1f * h)) clicked = 1;
  gui.flexibleSpace();
  optionMark(s, !leftChosen, 0.1f * h);
  gui.flexibleSpace();
  endOptionRow(s);
  return clicked;
}

// The per-string captions name the six channels the base gives.
void channelRow(StartScript& s) {
  MidiPorts& midi = *s.platform.midi;
  int base = midi.baseChannel();
  std::string six = std::to_string(base) + " - " + std::to_string(base + 5);
  int clicked = twoChoiceRow(s, "MIDI Out Channels", six, "1", midi.channelPerString(), 0.1f);
  if (clicked == 0) {
    midi.setChannelPerString(true);
    s.mainMessage = "Channels\n" + six;
  } else if (clicked == 1) {
    midi.setChannelPerString(false);
    s.mainMessage = "Channel\n1";
  }
}

// Which string takes the base channel: the high E, as MIDI guitars number strings, or the low E.
void orderRow(StartScript& s) {
  MidiPorts& midi = *s.platform.midi;
  int clicked = twoChoiceRow(s, "MIDI Out Order", "High E First", "Low E First",
                             midi.highStringFirst(), 0.2f);
  if (clicked < 0) return;
  midi.setHighStringFirst(clicked == 0);
  s.mainMessage = clicked == 0 ? "MIDI Out\nHigh E First" : "MIDI Out\nLow E First";
}

// Whether an incoming note's channel picks its string, as a MIDI guitar sends, or its pitch.
void inputStringRow(StartScript& s) {
  MidiPorts& midi = *s.platform.midi;
  int clicked = twoChoiceRow(s, "MIDI In Strings", "By Pitch", "By Channel",
                             !midi.inputChannelPerString(), 0.2f);
  if (clicked < 0) return;
  midi.setInputChannelPerString(clicked == 1);
  s.mainMessage = clicked == 0 ? "MIDI In\nBy Pitch" : "MIDI In\nBy Channel";
}

// The strings' first channel, stepped round 1..11.
void baseChannelRow(StartScript& s) {
  MidiPorts& midi = *s.platform.midi;
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  constexpr int kChoices = 11;  // bases 1..11 leave room for six channels of the 16
  int step = 0;
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(s, kIconNoteDown)) step = -1;
  optionCaption(s, "MIDI Base Channel = " + std::to_string(midi.baseChannel()), 0.5f * w, 0.1f * h);
  if (optionIconButton(s, kIconNoteUp)) step = +1;
  gui.flexibleSpace();
  endOptionRow(s);
  if (step == 0) return;
  midi.setBaseChannel((midi.baseChannel() - 1 + step + kChoices) % kChoices + 1);
  s.mainMessage = "Base Channel\n" + std::to_string(midi.baseChannel());
}

}  // namespace

void StartScript::MidiRows() {
  if (!platform.midi) return;
  portRow(*this, Direction::kInput, "MIDI In = ");
  portRow(*this, Direction::kOutput, "MIDI Out = ");
  channelRow(*this);
  orderRow(*this);
  inputStringRow(*this);
  baseChannelRow(*this);
}

}  // namespace plectrum
