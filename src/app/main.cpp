// plectrum: reads the command line, answers --help, --version, --list-midi and --list-chords,
// and otherwise runs the windowed program, in an NSM session when NSM_URL is set. A settings
// path or a --record path that cannot be used is refused before the last two.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/hang_up.h"
#include "app/list_chords.h"
#include "app/record_path_check.h"
#include "app/session.h"
#include "desktop/midi/midi_port_list.h"
#include "desktop/program/desktop_program.h"
#include "desktop/store/store_files.h"

namespace {

// The reason the settings file cannot be used, or empty. A path given with --prefs must name a
// settings file of plectrum's or a new one. At the default path, something that is no regular
// file stops only --list-chords: the window, perhaps started from a menu where no one reads
// stderr, starts with default settings and says on screen that they cannot be saved.
std::string storeProblem(const plectrum::CommandLineOptions& options) {
  std::filesystem::path path = plectrum::storePath(options);
  bool named = !options.program.storePath.empty();
  if (path.empty() || (!named && options.action == plectrum::CommandLineOptions::Action::RunWindow))
    return "";
  return plectrum::desktop::storePathProblem(path, named);
}

std::string startProblem(const plectrum::CommandLineOptions& options) {
  if (std::string problem = storeProblem(options); !problem.empty()) return problem;
  const std::filesystem::path& take = options.program.recordPath;
  bool recording = options.action == plectrum::CommandLineOptions::Action::RunWindow;
  return recording && !take.empty() ? plectrum::recordPathProblem(take) : "";
}

}  // namespace

int main(int argc, char** argv) {
  using plectrum::CommandLineOptions;
  plectrum::quitOnHangUp();
  plectrum::ParsedCommandLine parsed =
      plectrum::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << parsed.error << '\n';
    return 2;
  }
  const CommandLineOptions& options = parsed.options;
  switch (options.action) {
    case CommandLineOptions::Action::Help:
      std::cout << plectrum::usageText();
      return 0;
    case CommandLineOptions::Action::Version:
      std::cout << plectrum::versionText() << '\n';
      return 0;
    case CommandLineOptions::Action::ListMidi:
      return plectrum::desktop::listMidiPorts(options.program.midi.api, std::cout, std::cerr);
    case CommandLineOptions::Action::ListChords:
    case CommandLineOptions::Action::RunWindow:
      break;
  }
  if (std::string problem = startProblem(options); !problem.empty()) {
    std::cerr << problem << '\n';
    return 2;
  }
  if (options.action == CommandLineOptions::Action::ListChords) {
    return plectrum::listChords(plectrum::storePath(options), std::cout, std::cerr);
  }
  plectrum::desktop::ProgramOptions program = options.program;
  program.storePath = plectrum::storePath(options);
  std::unique_ptr<plectrum::desktop::NsmClient> session = plectrum::joinSession(argv[0], program);
  return plectrum::desktop::runProgram(program, session.get());
}
