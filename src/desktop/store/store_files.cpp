// The settings file's location, the checks of a path, and moving a damaged file aside.
#include "desktop/store/store_files.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "desktop/store/sqlite_store.h"
#include "desktop/store/store_schema.h"
#include "engine/file_kind.h"

namespace plectrum::desktop {

namespace fs = std::filesystem;

namespace {

// Decides where the settings database lives, whether a path may be opened as one, and how a
// damaged file is renamed out of the way. storePathProblem checks file kinds first and then, for a
// path the user named, the folder or the contents, and returns the first objection it meets. The
// functions keep no state between calls, so every answer reflects the file system as it is at that
// moment.
constexpr char kSqliteHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes

std::string localTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
  return fs::path(path.string() + suffix);
}

// The companion names must be free too, because moveAside renames onto them and a rename silently
// replaces an existing file.
bool nameIsFree(const fs::path& target) {
  if (isThere(target)) return false;
  for (const char* companion : kCompanionSuffixes) {
    if (isThere(withSuffix(target, companion))) return false;
  }
  return true;
}

fs::path freeBrokenName(const fs::path& path) {
  fs::path base = withSuffix(path, ".broken-" + localTimestamp());
  fs::path target = base;
  for (int n = 2; !nameIsFree(target); ++n) {
    // Appended rather than "-" + ...: GCC 12 at -O3 sees a false overlap there (-Wrestrict).
    target = withSuffix(base, std::string("-").append(std::to_string(n)));
  }
  return target;
}

std::string refusal(const fs::path& path, const std::string& why) {
  return "plectrum: cannot use " + path.string() + " as the settings file: " + why;
}

// A link to nothing counts as absent: SQLite creates the file it points to.
bool isRegularOrAbsent(const fs::path& path) {
  std::error_code error;
  // A status that cannot be read yields neither kind, so such a path is refused too.
  fs::file_type type = fs::status(path, error).type();
  return type == fs::file_type::regular || type == fs::file_type::not_found;
}

}  // namespace

fs::path defaultStorePath(const char* xdgDataHome, const char* home) {
  fs::path dataHome;
  // An unset, empty or relative value falls through to home: with home set to /home/user the
  // result is /home/user/.local/share/plectrum/settings.db.
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
    dataHome = xdgDataHome;
  } else if (home && *home) {
    dataHome = fs::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return dataHome / "plectrum" / "settings.db";
}

fs::path defaultStorePath() {
  return defaultStorePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string storePathProblem(const fs::path& path, bool namedByUser) {
  if (!isRegularOrAbsent(path)) {
    return refusal(path, "it is " + engine::fileKind(path) + ", not a regular file");
  }
  for (const char* companion : kCompanionSuffixes) {
    fs::path beside = withSuffix(path, companion);
    if (!isRegularOrAbsent(beside)) {
      return refusal(path, beside.string() + " beside it is " + engine::fileKind(beside));
    }
  }
  // A path the user did not name passes on file kinds alone; a missing folder or odd contents are
  // no objection here.
  if (!namedByUser) return "";
  // A dangling link counts as there, so it skips the folder check and passes the two content
  // checks, which judge only regular files.
  if (!isThere(path)) {
    std::error_code ignored;
    // Made absolute first, since a bare name such as my.db has an empty parent path.
    fs::path folder = fs::absolute(path, ignored).parent_path();
    std::string kind = engine::fileKind(folder);
    if (kind == "a folder") return "";
    return refusal(path, "its folder " + folder.string() +
                             (kind == "no such file" ? " does not exist" : " is " + kind));
  }
  if (!mayBeDatabase(path)) {
    return refusal(path, "it is not a settings file (no SQLite header); left it as it is");
  }
  return foreignSettingsProblem(path);
}

bool isThere(const fs::path& path) {
  std::error_code ignored;
  // symlink_status looks at the link itself, which is how a dangling one is found.
  return fs::exists(fs::symlink_status(path, ignored));
}

bool mayBeDatabase(const fs::path& path) {
  std::error_code ignored;
  if (!fs::is_regular_file(path, ignored)) return true;  // SQLite reports what is wrong
  std::ifstream file(path, std::ios::binary);
  if (!file) return true;  // absent or unreadable: SQLite reports what is wrong
  std::array<char, sizeof kSqliteHeader> header{};
  file.read(header.data(), header.size());
  if (file.gcount() == 0) return true;
  // A file of 1 to 15 bytes fails on the count, even if those bytes match the header's start.
  return file.gcount() == static_cast<std::streamsize>(header.size()) &&
         std::memcmp(header.data(), kSqliteHeader, header.size()) == 0;
}

std::optional<fs::path> moveAside(const fs::path& path, std::string& error) {
  fs::path target = freeBrokenName(path);
  std::error_code failure;
  fs::rename(path, target, failure);
  if (failure) {
    error = failure.message();
    return std::nullopt;
  }
  // The main file goes first, so a failure there leaves the whole set in place. Each companion
  // keeps its suffix after the new name, because SQLite finds a log by the database's name plus
  // "-wal".
  for (const char* companion : kCompanionSuffixes) {
    fs::path from = withSuffix(path, companion);
    std::error_code ignored;
    if (isThere(from)) fs::rename(from, withSuffix(target, companion), ignored);
  }
  return target;
}

}  // namespace plectrum::desktop
