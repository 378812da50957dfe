// Stand-in for the windowed program until the window is built.
#include "app/desktop_program.h"

#include <cstdio>

namespace plectrum {

int runDesktopProgram(const CommandLineOptions&) {
  std::fputs("plectrum: the window is not built yet\n", stderr);
  return 1;
}

}  // namespace plectrum
