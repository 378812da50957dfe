// Reads back the Standard MIDI Files the program writes (format 0, one track, 480 ticks a beat
// at 120 beats a minute), for the tests that check a recording's notes and what the track says
// of itself.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace plectrum::fake {

struct HeardNote {
  double seconds;
  int channel;
  int note;
  int velocity;  // 0: the note ends
};

inline uint32_t bigEndianAt(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The track's meta events that a sequencer reads: its name, time signature and tempo.
struct TrackHeader {
  std::string name;
  int beatsPerBar = 0, beatUnit = 0;  // 4 and 4 for 4/4; 0 where the file gives none
  int microsecondsPerBeat = 0;
};

// The note events in time order, or nothing when the file is not a whole Standard MIDI File of
// that kind (no header, a track length that does not match, or no end of track); the track's
// header into `header` where given.
inline std::optional<std::vector<HeardNote>> readMidiNotes(const std::string& path,
                                                           TrackHeader* header = nullptr) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 22 || bytes.compare(0, 4, "MThd") != 0 || bytes.compare(14, 4, "MTrk") != 0 ||
      bigEndianAt(bytes, 12, 2) != 480 || 22 + bigEndianAt(bytes, 18, 4) != bytes.size()) {
    return std::nullopt;
  }
  std::vector<HeardNote> notes;
  uint64_t tick = 0;
  for (size_t at = 22; at < bytes.size();) {
    uint32_t delta = 0;
    uint8_t b;
    do {
      b = static_cast<uint8_t>(bytes[at++]);
      delta = (delta << 7) | (b & 0x7f);
    } while ((b & 0x80) && at < bytes.size());
    tick += delta;
    uint8_t status = static_cast<uint8_t>(bytes[at++]);
    if (status == 0xff) {
      uint8_t type = static_cast<uint8_t>(bytes[at]);
      size_t length = static_cast<uint8_t>(bytes[at + 1]), data = at + 2;
      if (type == 0x2f) return notes;
      if (header && type == 0x03) header->name = bytes.substr(data, length);
      if (header && type == 0x58 && length == 4) {
        header->beatsPerBar = static_cast<uint8_t>(bytes[data]);
        header->beatUnit = 1 << static_cast<uint8_t>(bytes[data + 1]);
      }
      if (header && type == 0x51 && length == 3)
        header->microsecondsPerBeat = static_cast<int>(bigEndianAt(bytes, data, 3));
      at = data + length;
    } else if ((status & 0xf0) == 0xc0) {
      at += 1;
    } else {
      int note = bytes[at], velocity = (status & 0xf0) == 0x80 ? 0 : bytes[at + 1];
      at += 2;
      notes.push_back({tick / 960.0, status & 0x0f, note, velocity});
    }
  }
  return std::nullopt;
}

}  // namespace plectrum::fake
