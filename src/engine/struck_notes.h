// The notes the right hand's strums strike and let go, told by the audio thread, which plays
// them, to the main thread, which passes them on (MIDI out, a take's MIDI file), each with the
// mixer's frame on which it sounds or stops. A bounded lock-free queue: a flood costs dropped
// notes, never a wait.
//
//   main thread:  setWake(wake) before the first strum is asked for; drain(visit)
//   audio thread: tell(note) as strums fire; wakeIfTold() once a buffer is mixed
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/spsc_ring.h"

namespace plectrum::engine {

struct StruckNote {
  int64_t frame = 0;  // the mixer's, counted from the first frame it mixed
  int8_t stringId = 0;
  int8_t noteId = 0;
  uint8_t velocity = 0;  // 0: the note is let go
};

class StruckNotes {
 public:
  // Main thread, before the first strum is asked for (the audio thread reads it only once a
  // strum has come through the strums' own queue). `wake` runs on the audio thread: it must never
  // allocate, lock or wait (posting a semaphore is fine).
  void setWake(std::function<void()> wake) { wake_ = std::move(wake); }

  // Audio thread; never allocates, locks or waits. A note that finds the queue full is dropped.
  void tell(const StruckNote& note) { told_ = notes_.push(note) || told_; }
  // Audio thread: calls the wake when notes were told since the last call.
  void wakeIfTold() {
    if (told_ && wake_) wake_();
    told_ = false;
  }

  // Main thread: visits every note told so far, oldest first.
  template <class Visit>
  void drain(Visit visit) {
    notes_.drain(visit);
  }

 private:
  static constexpr size_t kCapacity = 256;  // several bars of a fast pattern's strums
  SpscRing<StruckNote, kCapacity> notes_;
  std::function<void()> wake_;
  bool told_ = false;  // the audio thread's
};

}  // namespace plectrum::engine
