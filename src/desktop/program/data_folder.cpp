// The data folder, found from /proc/self/exe: the real file, whatever link or relative path
// started it.
#include "desktop/program/data_folder.h"

namespace plectrum::desktop {

std::filesystem::path dataFolderFor(const std::filesystem::path& executable) {
  return executable.parent_path().parent_path() / "share" / "plectrum";
}

std::filesystem::path dataFolder() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return dataFolderFor(executable);
}

}  // namespace plectrum::desktop
