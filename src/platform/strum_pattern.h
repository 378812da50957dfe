// A strum pattern: a bar's steps, each a down-stroke, an up-stroke, a mute (a damped strike) or
// a rest, in eighths or sixteenths of the beat. Its text form is the one typed in, stored and
// given on the command line: "D-DU-UDU" is a bar of eighths, and a "/16" at the end makes the
// steps sixteenths ("D-DUD-DUD-DUD-DU/16").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plectrum {

enum class StrumStep : uint8_t { kRest, kDown, kUp, kMute };

inline constexpr int kMaxStrumSteps = 32;
inline constexpr int kMinTempo = 40;  // beats a minute
inline constexpr int kMaxTempo = 240;
inline constexpr int kDefaultTempo = 90;

struct StrumPattern {
  std::array<StrumStep, kMaxStrumSteps> steps{};
  int count = 0;         // 1..kMaxStrumSteps
  int stepsPerBeat = 2;  // 2: eighths, 4: sixteenths
};

// The pattern a text describes, or what is wrong with it in a few words ("'Q' at step 3 is not
// D, U, X or -"). Letters may be lower case.
struct ParsedStrumPattern {
  std::optional<StrumPattern> pattern;
  std::string problem;
};
ParsedStrumPattern parseStrumPattern(std::string_view text);

// The text form of a pattern, as parseStrumPattern reads it back.
std::string strumPatternText(const StrumPattern& pattern);

// A few common patterns to choose from, the first being the default.
struct NamedStrumPattern {
  const char* name;
  const char* text;
};
inline constexpr std::array<NamedStrumPattern, 6> kCommonStrumPatterns{{
    {"Pop", "D-DU-UDU"},
    {"Quarters", "D-D-D-D-"},
    {"Eighths", "DUDUDUDU"},
    {"Backbeat", "D-XUD-XU"},
    {"Three-Three-Two", "D--D--D-"},
    {"Sixteenths", "D-DUX-DUD-DUX-DU/16"},
}};

}  // namespace plectrum
