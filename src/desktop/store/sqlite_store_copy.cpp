// A whole copy of the settings in a new file, for when the settings file cannot take them.
#include <sqlite3.h>

#include "desktop/store/sqlite_store.h"
#include "desktop/store/store_files.h"
#include "desktop/store/store_schema.h"
#include "engine/file_kind.h"

namespace plectrum::desktop {

namespace fs = std::filesystem;

namespace {

// One prepared statement serves every row, and the first failure ends the loop. The caller wraps
// it in a transaction, so the rows land together or not at all.
bool insertAll(sqlite3* db, const std::unordered_map<std::string, StoredValue>& values) {
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO preferences (key, value) VALUES (?1, ?2)", -1, &insert,
                         nullptr) != SQLITE_OK) {
    return false;
  }
  bool ok = true;
  for (auto it = values.begin(); ok && it != values.end(); ++it) {
    // SQLITE_STATIC makes SQLite use the map's own bytes without a copy; they stay unchanged until
    // the step is done.
    sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()),
                      SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(insert, 2, *number);
    } else if (const float* real = std::get_if<float>(&it->second)) {
      // A float widens to double exactly, so casting back on load gives the same float.
      sqlite3_bind_double(insert, 2, *real);
    } else {
      const std::string& text = std::get<std::string>(it->second);
      sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  // Needed on failure too: sqlite3_close refuses a connection that still has an open statement.
  sqlite3_finalize(insert);
  return ok;
}

}  // namespace

bool SqliteStore::saveCopyTo(const fs::path& path, std::string& error) const {
  if (path.empty()) {
    error = "no file named";
    return false;
  }
  // The clean-up at the end deletes this path, so nothing may be there beforehand.
  if (isThere(path)) {
    error = path.string() + " already exists";
    return false;
  }
  std::error_code ignored;
  // Made absolute first, because a bare name such as "copy.db" has an empty parent path.
  fs::path folder = fs::absolute(path, ignored).parent_path();
  if (std::string kind = engine::fileKind(folder); kind != "a folder") {
    error = "its folder " + folder.string() +
            (kind == "no such file" ? " does not exist" : " is " + kind);
    return false;
  }
  sqlite3* db = nullptr;
  // The chain stops at the first step that fails. The values come from memory, so changes that
  // have not reached the settings file are copied too.
  bool ok =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
          SQLITE_OK &&
      sqlite3_exec(db, settingsSetupSql(true).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK && insertAll(db, values_) &&
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Read before closing, as the message belongs to the connection.
  if (!ok) error = db ? sqlite3_errmsg(db) : "out of memory";
  // The close stands first in the condition so that it runs even after a failure.
  ok = sqlite3_close(db) == SQLITE_OK && ok;
  if (!ok) {
    // A file begun here and not finished holds nothing of the user's.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
      fs::remove(path.string() + suffix, ignored);
  }
  return ok;
}

}  // namespace plectrum::desktop
