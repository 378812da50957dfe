// Whether --record names a place a new take can go, checked before the window opens.
#pragma once

#include <filesystem>
#include <string>

namespace plectrum {

// Why a take cannot be recorded into wavPath, as one line for stderr; empty when it can. The
// take goes into new files only, the WAV and the .mid beside it, in a folder that exists; what
// is at either name already (a take, a FIFO, a device, a folder) is left as it is.
std::string recordPathProblem(const std::filesystem::path& wavPath);

}  // namespace plectrum
