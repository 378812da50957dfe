// Writing the bytes of a Standard MIDI File.
#include "desktop/audio/midi_file.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/audio_format.h"

namespace plectrum::desktop {
namespace {

// Turns a list of note events into the bytes of a complete MIDI file. The tempo, the programs, the
// notes and the closing note-offs pass through one TrackWriter, which converts absolute frames to
// ticks and stores each event behind its distance from the previous one. Calls to event must
// therefore come in time order, those at endFrame included. The headers are put in front once the
// body is complete and its length known.
constexpr int kTicksPerBeat = 480;
constexpr int kMicrosecondsPerBeat = 500000;  // 120 beats a minute
constexpr int kTicksPerSecond = kTicksPerBeat * 1000000 / kMicrosecondsPerBeat;

void bigEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Delta times are variable-length: seven bits a byte, the high bit set on all but the last.
void variableLength(std::string& out, uint32_t value) {
  // Five groups of seven bits hold any 32-bit value. They are split off lowest first and written
  // in reverse: 960 gives 0x40, then 0x07, stored as 0x87 0x40.
  char bytes[5];
  int count = 0;
  do {
    bytes[count++] = static_cast<char>(value & 0x7f);
    value >>= 7;
  } while (value);
  while (count > 1) out.push_back(static_cast<char>(bytes[--count] | 0x80));
  out.push_back(bytes[0]);
}

class TrackWriter {
 public:
  // A frame before the last event's (the end of a take whose recording dropped frames) is
  // taken as the last one's: a delta time is never negative.
  void event(int64_t frame, std::initializer_list<int> bytes) {
    int64_t tick = std::max(lastTick_, frame * kTicksPerSecond / engine::kSampleRate);
    variableLength(track_, static_cast<uint32_t>(tick - lastTick_));
    lastTick_ = tick;
    for (int b : bytes) track_.push_back(static_cast<char>(b));
  }
  // More of the last event's bytes: a meta event's text.
  void bytes(const std::string& text) { track_ += text; }
  std::string track() { return std::move(track_); }

 private:
  std::string track_;
  int64_t lastTick_ = 0;
};

// What a sequencer reads before the first note: the track's name, 4/4 time and the tempo.
void writeHeaderEvents(TrackWriter& track) {
  static constexpr char kTrackName[] = "plectrum";
  track.event(0, {0xff, 0x03, static_cast<int>(sizeof kTrackName - 1)});
  track.bytes(kTrackName);
  // 4/4: numerator, denominator as a power of two, MIDI clocks a click, 32nds a quarter note.
  track.event(0, {0xff, 0x58, 0x04, 4, 2, 24, 8});
  track.event(0, {0xff, 0x51, 0x03, (kMicrosecondsPerBeat >> 16) & 0xff,
                  (kMicrosecondsPerBeat >> 8) & 0xff, kMicrosecondsPerBeat & 0xff});
}

}  // namespace

std::string standardMidiFile(const std::vector<MidiNoteEvent>& events, int program,
                             int64_t endFrame, const StringChannels& channels) {
  TrackWriter track;
  writeHeaderEvents(track);
  // The status bytes count channels from 0.
  std::set<int> used;
  for (int s = 1; s <= engine::kStringCount; ++s) used.insert(channels[s] - 1);
  for (int channel : used) track.event(0, {0xc0 | channel, program});
  std::set<std::pair<int, int>> sounding;  // (channel, note)
  for (const MidiNoteEvent& e : events) {
    int channel = channels[e.stringId] - 1;
    if (e.velocity > 0) {
      track.event(e.frame, {0x90 | channel, e.midiNote, e.velocity});
      sounding.insert({channel, e.midiNote});
    } else if (sounding.erase({channel, e.midiNote}) > 0) {
      // The end of a note that began before the take is no event of the take.
      track.event(e.frame, {0x80 | channel, e.midiNote, 0});
    }
  }
  for (auto [channel, note] : sounding) track.event(endFrame, {0x80 | channel, note, 0});
  track.event(endFrame, {0xff, 0x2f, 0x00});
  std::string body = track.track();
  std::string file = "MThd";
  bigEndian(file, 6, 4);
  bigEndian(file, 0, 2);  // format 0
  bigEndian(file, 1, 2);  // one track
  bigEndian(file, kTicksPerBeat, 2);
  file += "MTrk";
  bigEndian(file, static_cast<uint32_t>(body.size()), 4);
  return file + body;
}

}  // namespace plectrum::desktop
