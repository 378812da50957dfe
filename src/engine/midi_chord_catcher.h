// MIDI input's chords, caught before they reach the strings: in chord mode the notes held
// together (each struck within 30 ms of the first) are a chord, which the controller voices
// and strums as a guitarist would; a note alone still plays on its string as before. Off, every
// message goes straight to the note player.
//
// The MIDI thread hands every message to handle(); the main thread reads the chord held now.
// Nothing here waits or allocates.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/midi_note_player.h"

namespace plectrum::engine {

inline constexpr int64_t kChordGatherNs = 30'000'000;  // notes struck within 30 ms are one chord

class MidiChordCatcher {
 public:
  explicit MidiChordCatcher(MidiNotePlayer& player) : player_(player) {}
  MidiChordCatcher(const MidiChordCatcher&) = delete;
  MidiChordCatcher& operator=(const MidiChordCatcher&) = delete;

  // Any thread, lock-free. Chords held when it is turned off stay until their keys are up.
  void setChordMode(bool on) { chordMode_.store(on, std::memory_order_relaxed); }
  bool chordMode() const { return chordMode_.load(std::memory_order_relaxed); }

  // MIDI thread: one message as it arrived (see MidiNotePlayer::handle).
  void handle(const uint8_t* bytes, size_t size, int64_t arrivalNs);

  // Any thread: the MIDI notes of the chord held now, bit k of word k / 64 for note k; all
  // zero while none is. A chord's first note, struck alone, sounds on its string until the
  // second one makes it a chord, then falls silent for the strum.
  std::array<uint64_t, 2> heldChord() const {
    return {chord_[0].load(std::memory_order_acquire), chord_[1].load(std::memory_order_acquire)};
  }

  // Main thread, before messages arrive: called on the MIDI thread when the held chord changed.
  void setWake(std::function<void()> wake) { wake_ = std::move(wake); }

 private:
  using Keys = std::array<uint64_t, 2>;
  static bool has(const Keys& keys, int note) { return (keys[note / 64] >> (note % 64)) & 1u; }
  static void put(Keys& keys, int note, bool on);
  static int count(const Keys& keys);
  void noteOn(const uint8_t* bytes, size_t size, int channel, int note, int64_t arrivalNs);
  void noteOff(const uint8_t* bytes, size_t size, int note);
  void publish();

  MidiNotePlayer& player_;
  std::atomic<bool> chordMode_{false};
  // The MIDI thread's own: the group of notes struck since its first, and whether it became a
  // chord; the first note's message, to end it on its string when it does; the chord's keys
  // still down.
  Keys group_{};
  Keys chordKeys_{};
  int64_t groupStartNs_ = 0;
  bool groupIsChord_ = false;
  int firstNote_ = -1;
  int firstChannel_ = 0;
  std::array<std::atomic<uint64_t>, 2> chord_{};
  std::function<void()> wake_;
};

}  // namespace plectrum::engine
