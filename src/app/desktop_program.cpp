// The windowed program, run with the options of the command line.
#include "app/desktop_program.h"

#include "desktop/program/desktop_program.h"

namespace plectrum {

// The path goes through storePath(options), so an empty --prefs has become the default settings
// file before the program sees it. Designated initialisers must follow the order in which
// ProgramOptions declares its members; a member not named here keeps its default.
int runDesktopProgram(const CommandLineOptions& options) {
  return desktop::runProgram({.width = options.width,
                              .height = options.height,
                              .fullscreen = options.fullscreen,
                              .touch = options.touch,
                              .storePath = storePath(options),
                              .soundFontPath = options.soundFontPath,
                              .noAds = options.noAds,
                              .adUnitId = options.adUnitId,
                              .e2eStatePath = options.e2eStatePath,
                              .statsPath = options.statsPath});
}

}  // namespace plectrum
