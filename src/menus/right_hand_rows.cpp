// The options window's rows for the right hand, after all the others: the strum pattern (one of
// the common ones, or the player's own typed in), its tempo, the metronome, and whether a chosen
// chord is heard. Like every row they act in the pass of the click, store the setting at once
// and report it in mainMessage. No pattern runs meanwhile: it ends with the rhythm screen.
#include <algorithm>
#include <string>

#include "core/settings_table.h"
#include "input/right_hand.h"
#include "menus/option_rows.h"
#include "menus/switch_row.h"

namespace plectrum {

namespace {

constexpr int kPatternFieldLimit = 40;  // characters: a bar of 32 steps and its "/16" fit

constexpr SwitchRow kMetronomeRow{&kMetronomeSetting, "Metronome Click", "Click\nOff", "Click\nOn",
                                  nullptr};

constexpr SwitchRow kHearChordsRow{&kHearChosenChordsSetting, "Hear Chosen Chords", "Hear\nOff",
                                   "Hear\nOn", nullptr};

constexpr SwitchRow kMidiChordsRow{&kMidiChordsSetting, "Strum MIDI Chords", "Chords\nOff",
                                   "Chords\nOn", nullptr};

// The common pattern the setting is, or -1 for the player's own.
int commonPatternIndex(const std::string& text) {
  for (size_t i = 0; i < kCommonStrumPatterns.size(); ++i) {
    if (text == kCommonStrumPatterns[i].text) return static_cast<int>(i);
  }
  return -1;
}

void setPattern(StartScript& s, const std::string& text) {
  s.strumPattern = text;
  s.typedStrumPattern = text;
  s.strumPatternProblem.clear();
  storeSetting(s, kStrumPatternSetting);
}

void stepPattern(StartScript& s, int step) {
  int count = static_cast<int>(kCommonStrumPatterns.size());
  int index = commonPatternIndex(s.strumPattern);
  int next = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
  setPattern(s, kCommonStrumPatterns[next].text);
  s.mainMessage = std::string("Pattern\n") + kCommonStrumPatterns[next].name;
}

void patternRow(StartScript& s) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  int index = commonPatternIndex(s.strumPattern);
  std::string name = index < 0 ? "Own" : kCommonStrumPatterns[index].name;
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(s, kIconSmallDown)) stepPattern(s, -1);
  optionCaption(s, "Pattern = " + name + "\n" + s.strumPattern, 0.25f * w, 0.1f * h);
  if (optionIconButton(s, kIconSmallUp)) stepPattern(s, +1);
  gui.flexibleSpace();
  endOptionRow(s);
}

void useTypedPattern(StartScript& s) {
  ParsedStrumPattern parsed = parseStrumPattern(s.typedStrumPattern);
  if (!parsed.pattern) {
    s.strumPatternProblem = parsed.problem;
    s.mainMessage = "Bad\nPattern";
    return;
  }
  setPattern(s, strumPatternText(*parsed.pattern));
  s.mainMessage = "Pattern\nOwn";
}

// The player's own pattern, typed in; what is wrong with a refused one shows beneath it.
void typedPatternRow(StartScript& s) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  optionCaption(s, "Your Pattern:", 0.15f * w, 0.1f * h);
  s.typedStrumPattern = gui.layoutTextField(s.typedStrumPattern, kPatternFieldLimit, "",
                                            s.inputStyle, 0.3f * w, 0.1f * h);
  if (gui.layoutButton("Use", s.emptyButton, 0.1f * w, 0.1f * h)) useTypedPattern(s);
  gui.flexibleSpace();
  endOptionRow(s);
  if (s.strumPatternProblem.empty()) return;
  gui.beginHorizontal();
  gui.flexibleSpace();
  optionCaption(s, s.strumPatternProblem, 0.6f * w, 0.08f * h);
  gui.flexibleSpace();
  endOptionRow(s);
}

void stepTempo(StartScript& s, int step) {
  s.strumTempo = std::clamp(s.strumTempo + step, kMinTempo, kMaxTempo);
  storeSetting(s, kStrumTempoSetting);
  s.mainMessage = "Tempo\n" + std::to_string(s.strumTempo);
}

void tempoRow(StartScript& s) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(s, kIconLargeDown)) stepTempo(s, -10);
  if (optionIconButton(s, kIconSmallDown)) stepTempo(s, -1);
  optionCaption(s, "Tempo = " + std::to_string(s.strumTempo) + " BPM", 0.25f * w, 0.1f * h);
  if (optionIconButton(s, kIconSmallUp)) stepTempo(s, +1);
  if (optionIconButton(s, kIconLargeUp)) stepTempo(s, +10);
  gui.flexibleSpace();
  endOptionRow(s);
}

}  // namespace

void StartScript::drawRightHandRows() {
  if (platform.strummer == nullptr) return;
  patternRow(*this);
  typedPatternRow(*this);
  tempoRow(*this);
  switchRow(*this, kMetronomeRow);
  switchRow(*this, kHearChordsRow);
  switchRow(*this, kMidiChordsRow);
}

}  // namespace plectrum
