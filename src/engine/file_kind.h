// Words for what is at a path, for the messages about a path that should name a regular file.
// Any thread but the audio thread: it asks the file system.
#pragma once

#include <filesystem>
#include <string>

namespace plectrum::engine {

// "a folder", "a FIFO", "a character device", "a block device", "a socket", "no such file",
// ... for whatever is at path, symbolic links followed; "a regular file" for one.
std::string fileKind(const std::filesystem::path& path);

}  // namespace plectrum::engine
