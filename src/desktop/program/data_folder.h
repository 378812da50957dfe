// Where the program's shipped data (the house ad cards) lives: share/plectrum beside the folder
// that holds the executable. An install puts the program in bin/ and its data in share/plectrum/
// under one prefix; the build tree keeps a copy at the same place relative to its executable. So
// /usr, /usr/local, a moved install and the build tree all work, and no path is compiled in.
#pragma once

#include <filesystem>

namespace plectrum::desktop {

// The data folder for an executable at this (absolute) path.
std::filesystem::path dataFolderFor(const std::filesystem::path& executable);

// The running program's data folder; empty when the kernel does not say where the program is.
std::filesystem::path dataFolder();

}  // namespace plectrum::desktop
