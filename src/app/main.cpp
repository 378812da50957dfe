// plectrum: reads the command line, answers --help, --version and --list-chords, and otherwise
// runs the windowed program.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/list_chords.h"
#include "desktop/program/desktop_program.h"

int main(int argc, char** argv) {
  using plectrum::CommandLineOptions;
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
    case CommandLineOptions::Action::ListChords:
      return plectrum::listChords(plectrum::storePath(options), std::cout, std::cerr);
    case CommandLineOptions::Action::RunWindow:
      break;
  }
  plectrum::desktop::ProgramOptions program = options.program;
  program.storePath = plectrum::storePath(options);
  return plectrum::desktop::runProgram(program);
}
