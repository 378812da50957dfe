// Writing a whole text file for a report, with a reason when it cannot be done.
#pragma once

#include <filesystem>
#include <string>

namespace plectrum::desktop {

// Replaces what is at path by text. Something there that is no regular file (a folder, a FIFO)
// is never opened. False, with error saying why, when the text did not all reach the file.
bool writeTextFile(const std::filesystem::path& path, const std::string& text, std::string& error);

}  // namespace plectrum::desktop
