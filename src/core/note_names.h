// Note ids and their names: one semitone per id, "C0" for id 0 up to "C6" for id 72.
#pragma once

#include <string>
#include <vector>

namespace plectrum {

// The pitch name of id mod 12 followed by the octave id div 12: "C#1" for 13.
std::string noteName(int noteId);
std::vector<std::string> buildNoteNames(int count);

}  // namespace plectrum
