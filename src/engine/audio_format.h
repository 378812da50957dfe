// The mixer's fixed format and the mapping from the guitar's notes to pitches and voices. Pure
// functions for any thread.
#pragma once

#include <cmath>

namespace plectrum::engine {

inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;  // interleaved stereo, 32-bit float
// Frames mixed per block: the device buffer, and the span over which a gain change is ramped.
inline constexpr int kBlockFrames = 256;

inline constexpr int kStringCount = 6;  // string numbers 1..6
inline constexpr int kNoteCount = 73;   // note ids 0..72
inline constexpr int kVoiceCount = kStringCount * kNoteCount;
// Note id k sounds MIDI note k + 24: note 16 is E1, the open low E string.
inline constexpr int kMidiOfNoteZero = 24;

inline int midiNoteOf(int noteId) {
  return noteId + kMidiOfNoteZero;
}

// Equal temperament with A4 (MIDI note 69) at 440 Hz.
inline double frequencyOfMidiNote(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}
inline double frequencyOfNote(int noteId) {
  return frequencyOfMidiNote(midiNoteOf(noteId));
}

// Voices are numbered string-major: string 1's notes first.
inline int voiceIndex(int stringId, int noteId) {
  return (stringId - 1) * kNoteCount + noteId;
}
inline int stringOfVoice(int index) {
  return index / kNoteCount + 1;
}
inline int noteOfVoice(int index) {
  return index % kNoteCount;
}

}  // namespace plectrum::engine
