// The command line of plectrum: the options a user or an end-to-end test can give, parsed into
// one struct. Each option is one entry of the table in command_line.cpp, which also writes the
// --help text, so a new option is one struct field and one table entry.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/program/desktop_program.h"

namespace plectrum {

struct CommandLineOptions {
  enum class Action { RunWindow, Help, Version, ListChords, ListMidi };
  Action action = Action::RunWindow;

  // What the windowed program is given. Its storePath holds --prefs as typed, empty for the
  // default settings file: storePath() below says which file that is.
  desktop::ProgramOptions program;
};

struct ParsedCommandLine {
  CommandLineOptions options;
  std::string error;  // one line for stderr, without its line break; empty when parsing worked
};

// args are the arguments after the program name. --help wins over --version, which wins over
// --list-chords and --list-midi; any bad option is an error even beside them.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage text printed by --help, one line per option.
std::string usageText();

// "plectrum 0.1.0".
std::string versionText();

// The settings file the options name: --prefs, or the default location.
std::filesystem::path storePath(const CommandLineOptions& options);

}  // namespace plectrum
