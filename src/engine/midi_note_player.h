// MIDI input made into sound, on the thread the messages arrive on: note on and off, the
// sustain pedal and the controllers that end every note become live notes of the mixer, each
// on the string a guitarist would use. Pitch bend bends the strings whose notes came on its
// channel (with a channel per string, that string; on one channel, every string), within the
// range its registered parameter 0 sets (two semitones until then); the mod wheel (CC 1) adds
// vibrato to the same strings, up to half a semitone either way. Nothing here waits or
// allocates, so a flood of messages costs only the notes the mixer's queue refuses.
//
// The per-string state belongs to the MIDI thread: the one thread that hands messages over (a
// MIDI port's, or a host's audio thread), the live notes' producer. The main thread gives the
// tuning and the choice of string, and reads which note each string sounds to show it on the
// neck, all through atomics.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/live_notes.h"
#include "engine/midi_messages.h"
#include "engine/pitch_bend.h"
#include "engine/string_choice.h"

namespace plectrum::engine {

// How a note finds its string: by its pitch, or by its channel as a MIDI guitar sends.
enum class MidiStringChoice { kByPitch, kChannelPerString };

class MidiNotePlayer {
 public:
  explicit MidiNotePlayer(LiveNotes& notes);
  MidiNotePlayer(const MidiNotePlayer&) = delete;
  MidiNotePlayer& operator=(const MidiNotePlayer&) = delete;

  // Main thread, lock-free: the note id each string 1..6 sounds open (index 0 is not a string),
  // and how many frets it has from there up (fewer above a capo).
  void setOpenNotes(const std::array<int, 7>& openNotes, int frets = kFretsPerString);

  // Any thread, lock-free (the main thread, or a plugin's control ports on the audio thread):
  // how notes find their string, and the channel of the high E string when the channel picks
  // it (clamped to kFirstBaseChannel..kLastBaseChannel). Notes already sounding keep their
  // strings. By pitch on channel 1 until set.
  void setStringChoice(MidiStringChoice choice);
  MidiStringChoice stringChoice() const { return choice_.load(std::memory_order_relaxed); }
  void setBaseChannel(int channel);
  int baseChannel() const { return baseChannel_.load(std::memory_order_relaxed); }

  // MIDI thread: one message as it arrived, stamped in steady-clock nanoseconds. Never
  // allocates, locks or waits, but for what the display wake does.
  void handle(const uint8_t* bytes, size_t size, int64_t arrivalNs);

  // Any thread: the note id that MIDI input sounds on a string, or -1.
  int shownNote(int stringId) const { return shown_[stringId].load(std::memory_order_relaxed); }

  // Main thread, before messages arrive: called on the MIDI thread, after the sound is on its way,
  // when what the neck shows has changed; once until the main thread takes the change.
  void setDisplayWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Main thread: whether the shown notes changed since the last call.
  bool takeDisplayChange() { return displayChanged_.exchange(false, std::memory_order_acquire); }

 private:
  struct StringState {
    int note = -1;           // the note id held on this string, or -1
    bool sustained = false;  // its key is up and the pedal holds it
    int channel = 0;         // the channel its note came on
  };

  void noteOn(int channel, int midiNote, int velocity, int64_t arrivalNs);
  void noteOff(int channel, int midiNote);
  int stringOfNote(int channel, int noteId) const;
  int stringByPitch(int noteId) const;
  void control(int channel, int controller, int value);
  void pitchBend(int channel, float semitones);
  void modWheel(int channel, int value);
  // Calls apply(string) for the strings whose notes came on the channel and, with a channel
  // per string, the channel's own string while it is silent.
  template <class Apply>
  void forChannelStrings(int channel, Apply apply);
  void releaseSustained();
  void endString(int stringId);
  void endAll();
  int stringHolding(int noteId) const;
  void hold(int stringId, int noteId, int channel);
  void show(int stringId, int noteId);

  LiveNotes& notes_;
  std::array<StringState, 7> strings_{};
  bool sustain_ = false;
  // Per channel 1..16 (index 0 unused): its bend range and where its wheel stands. A note takes
  // its channel's bend when it starts, as a synthesiser's channel applies it to later notes.
  std::array<BendSensitivity, kMidiChannels + 1> bendRanges_{};
  std::array<float, kMidiChannels + 1> channelBends_{};
  std::array<float, kMidiChannels + 1> channelVibrato_{};  // semitones, from the mod wheel
  std::array<std::atomic<int>, 7> openNotes_;
  std::atomic<int> frets_{kFretsPerString};
  std::array<std::atomic<int>, 7> shown_;
  std::atomic<MidiStringChoice> choice_{MidiStringChoice::kByPitch};
  std::atomic<int> baseChannel_{1};
  std::atomic<bool> displayChanged_{false};
  std::function<void()> wake_;
};

}  // namespace plectrum::engine
