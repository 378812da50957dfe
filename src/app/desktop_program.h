// The windowed program: everything plectrum does when the command line asks for no listing.
#pragma once

#include "app/command_line.h"

namespace plectrum {

// Opens the window, builds the scene and the platform, runs the controller until the user
// quits, and returns the process exit status. Problems a user can meet (no display, no audio
// device, an unreadable settings file) are reported on stderr, one line each. The settings
// live in a desktop::SqliteStore opened read-write at storePath(options).
int runDesktopProgram(const CommandLineOptions& options);

}  // namespace plectrum
