// The few MIDI messages plectrum speaks: note on and off, and the controllers for the sustain
// pedal and for ending every note. Channels are numbered 1..16 as a musician counts them.
// Pure functions for any thread, the audio thread too: nothing allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plectrum::engine {

inline constexpr uint8_t kMidiNoteOff = 0x80;
inline constexpr uint8_t kMidiNoteOn = 0x90;
inline constexpr uint8_t kMidiControlChange = 0xB0;
inline constexpr uint8_t kMidiSustainPedal = 64;
inline constexpr uint8_t kMidiAllSoundOff = 120;
inline constexpr uint8_t kMidiAllNotesOff = 123;
inline constexpr int kMidiChannels = 16;

using MidiMessage = std::array<uint8_t, 3>;

inline MidiMessage noteOnMessage(int channel, int note, int velocity) {
  return {static_cast<uint8_t>(kMidiNoteOn | (channel - 1)), static_cast<uint8_t>(note & 0x7F),
          static_cast<uint8_t>(velocity & 0x7F)};
}

// Note off with release velocity 64, the value for a receiver that ignores it.
inline MidiMessage noteOffMessage(int channel, int note) {
  return {static_cast<uint8_t>(kMidiNoteOff | (channel - 1)), static_cast<uint8_t>(note & 0x7F),
          64};
}

inline MidiMessage controlChangeMessage(int channel, int controller, int value) {
  return {static_cast<uint8_t>(kMidiControlChange | (channel - 1)),
          static_cast<uint8_t>(controller & 0x7F), static_cast<uint8_t>(value & 0x7F)};
}

// A channel message as read off a port: its kind (the status's upper half) and two data bytes.
struct MidiEvent {
  uint8_t kind = 0;  // kMidiNoteOn, kMidiNoteOff, kMidiControlChange, or another status
  int channel = 1;
  int data1 = 0;
  int data2 = 0;
};

// False for anything but a complete three-byte channel message (system messages, running status
// without its status byte, a message cut short).
inline bool readChannelMessage(const uint8_t* bytes, size_t size, MidiEvent& event) {
  if (size < 3 || (bytes[0] & 0x80) == 0 || bytes[0] >= 0xF0) return false;
  if ((bytes[1] & 0x80) != 0 || (bytes[2] & 0x80) != 0) return false;
  event = {.kind = static_cast<uint8_t>(bytes[0] & 0xF0),
           .channel = (bytes[0] & 0x0F) + 1,
           .data1 = bytes[1],
           .data2 = bytes[2]};
  return true;
}

}  // namespace plectrum::engine
