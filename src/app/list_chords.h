// plectrum --list-chords: the chord library as the user has it, one chord a line.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace plectrum {

// Prints the built-in library with the edits saved in the settings file at storePath laid over
// it: library index (0..2499), group name, chord name and chord row text, separated by tabs.
// Tabs, line breaks and backslashes inside names are written as \t, \n, \r and \\ so every
// chord stays one line of four fields. The settings file is only read: a missing file is not
// created and a damaged one is reported and left as it is. Returns the exit status.
int listChords(const std::filesystem::path& storePath, std::ostream& out, std::ostream& errors);

}  // namespace plectrum
