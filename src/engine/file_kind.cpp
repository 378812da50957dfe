// What is at a path, in words; stat only, so nothing is ever opened.
#include "engine/file_kind.h"

namespace plectrum::engine {

// The error_code overloads of the file queries don't throw; a failure arrives in the status type
// and in error. makeFluidRenderer compares the result with "no such file" literally, so that
// wording must stay.
std::string fileKind(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  switch (status.type()) {
    case fs::file_type::regular:
      return "a regular file";
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::block:
      return "a block device";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::not_found:
      // status() follows links, so a dangling link reports not_found too; symlink_status()
      // examines the link itself.
      return fs::is_symlink(fs::symlink_status(path, error)) ? "a link to nothing" : "no such file";
    default:
      return error ? "unreadable (" + error.message() + ")" : "not a regular file";
  }
}

}  // namespace plectrum::engine
