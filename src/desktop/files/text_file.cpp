// A report written whole, or a reason why not.
#include "desktop/files/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/file_kind.h"

namespace plectrum::desktop {

// Checks what is at the path, then truncates and rewrites it in one go, turning a failure into
// text for the caller.
bool writeTextFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::string kind = engine::fileKind(path);
  if (kind != "a regular file" && kind != "no such file") {
    error = "it is " + kind + ", not a regular file";
    return false;
  }
  // Cleared so that a code left by an earlier call is not given as the reason.
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes the buffer, so it must come before the stream's state is tested.
  file.close();
  if (!file) error = errno ? std::strerror(errno) : "the write failed";
  return static_cast<bool>(file);
}

}  // namespace plectrum::desktop
