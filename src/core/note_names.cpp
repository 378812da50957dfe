// Note names.
#include "core/note_names.h"

namespace plectrum {

// Ids must be 0 or more, since a negative one would index before the table. Id 16 leaves remainder
// 4 and octave 1, giving "E1".
std::string noteName(int noteId) {
  static constexpr const char* kPitchNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                                  "F#", "G",  "G#", "A",  "A#", "B"};
  return std::string(kPitchNames[noteId % 12]) + std::to_string(noteId / 12);
}

std::vector<std::string> buildNoteNames(int count) {
  std::vector<std::string> names;
  names.reserve(count);
  for (int k = 0; k < count; ++k) names.push_back(noteName(k));
  return names;
}

}  // namespace plectrum
