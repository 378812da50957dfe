// Reading and writing the text form of a strum pattern.
#include "platform/strum_pattern.h"

namespace plectrum {

namespace {

// Turns typed strum text into steps and back. The parser strips the suffix, checks the length,
// then maps each character through stepOf; the first bad one ends the parse with a message giving
// its place, counted from 1. The writer reverses this with a letter table.
constexpr std::string_view kSixteenths = "/16";
constexpr std::string_view kEighths = "/8";

std::optional<StrumStep> stepOf(char c) {
  switch (c) {
    case 'D':
    case 'd':
      return StrumStep::kDown;
    case 'U':
    case 'u':
      return StrumStep::kUp;
    case 'X':
    case 'x':
      return StrumStep::kMute;
    case '-':
      return StrumStep::kRest;
    default:
      return std::nullopt;
  }
}

// A character as the user can read it back in a message.
std::string shown(char c) {
  // A plain char may be signed, so bytes from 0x80 up could compare as negative; unsigned, they
  // fall above the printable range.
  unsigned char byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  return "a character that is not a letter";
}

}  // namespace

ParsedStrumPattern parseStrumPattern(std::string_view text) {
  StrumPattern pattern;
  if (text.ends_with(kSixteenths)) {
    pattern.stepsPerBeat = 4;
    text.remove_suffix(kSixteenths.size());
  } else if (text.ends_with(kEighths)) {
    text.remove_suffix(kEighths.size());
  }
  if (text.empty()) return {std::nullopt, "no steps: use D, U, X and -, e.g. D-DU-UDU"};
  // Keeps the loop's index inside the fixed steps array.
  if (text.size() > kMaxStrumSteps) {
    return {std::nullopt, "more than " + std::to_string(kMaxStrumSteps) + " steps"};
  }
  for (size_t i = 0; i < text.size(); ++i) {
    std::optional<StrumStep> step = stepOf(text[i]);
    if (!step) {
      return {std::nullopt,
              shown(text[i]) + " at step " + std::to_string(i + 1) + " is not D, U, X or -"};
    }
    pattern.steps[i] = *step;
  }
  pattern.count = static_cast<int>(text.size());
  return {pattern, ""};
}

std::string strumPatternText(const StrumPattern& pattern) {
  // Indexed by the StrumStep value, so the order must follow the enum.
  static constexpr char kLetters[] = {'-', 'D', 'U', 'X'};
  std::string text;
  for (int i = 0; i < pattern.count; ++i) text += kLetters[static_cast<int>(pattern.steps[i])];
  // Eighths are the default and get no suffix, so DU/8 is written back as DU.
  if (pattern.stepsPerBeat == 4) text += kSixteenths;
  return text;
}

}  // namespace plectrum
