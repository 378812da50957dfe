// The command line of plectrum: the options a user or an end-to-end test can give, parsed into
// one struct. Each option is one entry of the table in command_line.cpp, which also writes the
// --help text, so a new option is one struct field and one table entry.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plectrum {

struct CommandLineOptions {
  enum class Action { RunWindow, Help, Version, ListChords };
  Action action = Action::RunWindow;

  std::filesystem::path prefsPath;  // empty: the default settings file
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool touch = false;                   // phone-style touch play; the mouse acts as one finger
  std::filesystem::path soundFontPath;  // empty: the system's General MIDI SoundFont
  bool noAds = false;
  std::string adUnitId;  // empty: the program's own ad unit
  // For end-to-end tests and measurements.
  std::filesystem::path e2eStatePath;  // the program's state, rewritten after every frame
  std::filesystem::path statsPath;     // the run's figures, written at exit
};

struct ParsedCommandLine {
  CommandLineOptions options;
  std::string error;  // one line for stderr, without its line break; empty when parsing worked
};

// args are the arguments after the program name. --help wins over --version, which wins over
// --list-chords; any bad option is an error even beside them.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage text printed by --help, one line per option.
std::string usageText();

// "plectrum 0.1.0".
std::string versionText();

// The settings file the options name: --prefs, or the default location.
std::filesystem::path storePath(const CommandLineOptions& options);

}  // namespace plectrum
