// MIDI pitch bend both ways: the 14-bit wheel value as semitones within a range, and the range
// itself as Registered Parameter 0 (bend sensitivity) sets it. A receiver keeps one
// BendSensitivity per channel; a sender announces its range with bendRangeMessages. Pure
// functions and plain state for any one thread at a time, the audio thread too: nothing
// allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/midi_messages.h"

namespace plectrum::engine {

inline constexpr uint8_t kMidiPitchBend = 0xE0;
inline constexpr uint8_t kMidiModWheel = 1;
inline constexpr uint8_t kMidiDataEntry = 6;
inline constexpr uint8_t kMidiDataEntryFine = 38;
inline constexpr uint8_t kMidiRpnFine = 100;
inline constexpr uint8_t kMidiRpnCoarse = 101;
inline constexpr int kPitchBendCentre = 8192;
// What a receiver assumes until told otherwise, and what plectrum sends.
inline constexpr float kDefaultBendRangeSemitones = 2.0f;

// The wheel's value (data1 the low 7 bits, data2 the high) as semitones within ±range.
inline float semitonesOfPitchBend(int low, int high, float range) {
  int value = (high << 7) | low;
  return static_cast<float>(value - kPitchBendCentre) / kPitchBendCentre * range;
}

inline MidiMessage pitchBendMessage(int channel, float semitones, float range) {
  float share = range > 0.0f ? std::clamp(semitones / range, -1.0f, 1.0f) : 0.0f;
  int value = std::clamp(kPitchBendCentre + static_cast<int>(std::lround(share * kPitchBendCentre)),
                         0, 16383);
  return {static_cast<uint8_t>(kMidiPitchBend | (channel - 1)), static_cast<uint8_t>(value & 0x7F),
          static_cast<uint8_t>(value >> 7)};
}

// Selects parameter 0, sets it to whole semitones, and deselects again (the null parameter), so
// a later data entry on the channel changes nothing by accident.
inline std::array<MidiMessage, 6> bendRangeMessages(int channel, int semitones) {
  return {controlChangeMessage(channel, kMidiRpnCoarse, 0),
          controlChangeMessage(channel, kMidiRpnFine, 0),
          controlChangeMessage(channel, kMidiDataEntry, semitones),
          controlChangeMessage(channel, kMidiDataEntryFine, 0),
          controlChangeMessage(channel, kMidiRpnCoarse, 127),
          controlChangeMessage(channel, kMidiRpnFine, 127)};
}

// One channel's bend range as its controllers set it: data entry changes the range only while
// parameter 0 is selected (coarse and fine both 0), semitones and cents.
class BendSensitivity {
 public:
  float range() const { return range_; }
  // True when the controller was one of the registered parameter's.
  bool control(int controller, int value) {
    switch (controller) {
      case kMidiRpnCoarse:
        coarse_ = value;
        return true;
      case kMidiRpnFine:
        fine_ = value;
        return true;
      case kMidiDataEntry:
        if (selected()) {
          semitones_ = value;
          range_ = static_cast<float>(semitones_) + cents_ / 100.0f;
        }
        return true;
      case kMidiDataEntryFine:
        if (selected()) {
          cents_ = value;
          range_ = static_cast<float>(semitones_) + cents_ / 100.0f;
        }
        return true;
      default:
        return false;
    }
  }

 private:
  bool selected() const { return coarse_ == 0 && fine_ == 0; }

  int coarse_ = 127, fine_ = 127;  // the null parameter until one is chosen
  int semitones_ = 2, cents_ = 0;
  float range_ = kDefaultBendRangeSemitones;
};

}  // namespace plectrum::engine
