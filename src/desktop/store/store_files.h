// File work around the settings database: where the file lives, whether a file can be used at
// all, and moving a damaged file aside with its companion files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plectrum::desktop {

// The files SQLite keeps beside a database while it is in use or after a crash.
inline constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Why the settings file at path cannot be used at all, as one line for stderr; empty when it
// can. Anything there that is not a regular file (a folder, a FIFO, a device, a socket), at the
// path or in the place of a companion file, is refused: opening a FIFO would wait for a writer
// forever. A path the user named is refused too when it holds a file that is plainly no
// database (not the SQLite header) or another program's database, so that file is never moved
// aside, or when its folder does not exist.
std::string storePathProblem(const std::filesystem::path& path, bool namedByUser);

// Whether anything is at path, a dangling symbolic link included.
bool isThere(const std::filesystem::path& path);

// False when a non-empty file does not start with the SQLite header, so SQLite never gets to
// touch (or "recover") a file that is not ours; an empty file is a new database. Only a regular
// file is read.
bool mayBeDatabase(const std::filesystem::path& path);

// Renames path and each companion file beside it to path.broken-YYYYMMDD-HHMMSS (with "-2",
// "-3", ... when that name is taken); the contents stay as they were. Returns the new name of
// the main file, or nothing with error set when the main file could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                               std::string& error);

}  // namespace plectrum::desktop
