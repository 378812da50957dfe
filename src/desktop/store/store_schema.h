// What a plectrum settings file holds and how to tell one from another program's database: the
// files plectrum makes carry an application id of their own in the SQLite header; files made
// before that mark count as ours when they hold nothing but the preferences table, in the shape
// plectrum gives it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;

namespace plectrum::desktop {

inline constexpr int32_t kSettingsApplicationId = 0x504c4543;  // "PLEC"

// Sets a connection up for writing settings: WAL, the preferences table, and the mark. Run as one
// script; a file with the mark already set gets no header write for it.
std::string settingsSetupSql(bool markNeeded);

enum class Ownership {
  Marked,    // our application id
  Unmarked,  // no id, only the preferences table as plectrum makes it: ours from before the mark
  Empty,     // no id and no tables: a new database
  Foreign,   // another application id, or other tables
};

// Judges an open connection; false with reason set when the schema cannot be read.
bool readOwnership(sqlite3* db, Ownership& ownership, std::string& reason);

// For a settings file named on the command line: why it must be left alone, as one line for
// stderr, or empty when it is ours, new or absent. Another program's database is refused, and so
// is a damaged one that does not carry the mark, since nothing says it is ours. Creates nothing.
std::string foreignSettingsProblem(const std::filesystem::path& path);

// A file: URI of path, with query appended ("?mode=ro"). Absolute, with an empty authority, so
// no path can read as a host name.
std::string fileUri(const std::filesystem::path& path, const char* query);
// The query that reads path without writing beside it: "?immutable=1" when no log waits to be
// read (SQLite then makes no shared-memory or log file, even in a locked folder or on a full
// disk), else "?mode=ro". A failed attempt to write may leave an empty log behind.
const char* readOnlyQuery(const std::filesystem::path& path);

}  // namespace plectrum::desktop
