// The settings file's schema, its mark, and the check of a named file's owner.
#include "desktop/store/store_schema.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <fstream>

namespace plectrum::desktop {

namespace fs = std::filesystem;

namespace {

// Builds the script that sets up a settings file and judges whether an existing database belongs
// to plectrum. foreignSettingsProblem accepts a file whose raw header carries the mark; otherwise
// it opens the file read-only, through the URI made by fileUri and readOnlyQuery, and lets
// readOwnership classify it by id and schema.
constexpr const char* kSetup =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// The id in the header (offset 68, big-endian), or nothing when the header is not whole.
bool headerApplicationId(const fs::path& path, int32_t& id) {
  std::ifstream file(path, std::ios::binary);
  std::array<unsigned char, 100> header{};
  if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
  // Bytes 50 4C 45 43 give 0x504C4543. The first byte is widened to unsigned before the shift,
  // since 0x80 or more would otherwise run into the sign bit of an int.
  id = static_cast<int32_t>(static_cast<uint32_t>(header[68]) << 24 | header[69] << 16 |
                            header[70] << 8 | header[71]);
  return true;
}

bool singleInt(sqlite3* db, const char* sql, int& value) {
  sqlite3_stmt* query = nullptr;
  bool ok = sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW;
  if (ok) value = sqlite3_column_int(query, 0);
  // Finalizing is harmless when prepare failed and query is still null; value is then left
  // untouched.
  sqlite3_finalize(query);
  return ok;
}

// The table as plectrum creates it: key TEXT NOT NULL primary key, value untyped, no rowid (so
// the schema holds no index of its own beside the table).
bool preferencesShapeIsOurs(sqlite3* db, bool& ours) {
  sqlite3_stmt* columns = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_xinfo(preferences)", -1, &columns, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  std::string shape;
  int step;
  while ((step = sqlite3_step(columns)) == SQLITE_ROW) {
    auto text = [&](int column) {
      const unsigned char* value = sqlite3_column_text(columns, column);
      return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    // Name, type, not-null flag, position in the primary key and hidden flag; column 4, the
    // default value, is not compared.
    shape += text(1) + ":" + text(2) + ":" + text(3) + ":" + text(5) + ":" + text(6) + ";";
  }
  sqlite3_finalize(columns);
  ours = shape == "key:TEXT:1:1:0;value::0:0:0;";
  // Any other end means the read broke off and shape may be partial, so ours must not be used.
  return step == SQLITE_DONE;
}

}  // namespace

std::string settingsSetupSql(bool markNeeded) {
  std::string sql = kSetup;
  // Last in the script: sqlite3_exec stops at the first error, so the mark is only set once the
  // table exists.
  if (markNeeded) sql += "PRAGMA application_id = " + std::to_string(kSettingsApplicationId) + ";";
  return sql;
}

bool readOwnership(sqlite3* db, Ownership& ownership, std::string& reason) {
  int id = 0, objects = 0, ourTable = 0;
  bool ours = false;
  // The chain stops at the first failure, so the message fetched below belongs to that query.
  // Columns are read only when the single object is the preferences table; otherwise ours stays
  // false.
  bool read = singleInt(db, "PRAGMA application_id", id) &&
              singleInt(db, "SELECT count(*) FROM sqlite_schema", objects) &&
              singleInt(db,
                        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                        "name = 'preferences'",
                        ourTable) &&
              (objects != 1 || ourTable != 1 || preferencesShapeIsOurs(db, ours));
  if (!read) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  // A nonzero id settles the matter before the tables count: a marked file may hold extra tables,
  // and another id is foreign even with none.
  if (id == kSettingsApplicationId) {
    ownership = Ownership::Marked;
  } else if (id != 0) {
    ownership = Ownership::Foreign;
  } else if (objects == 0) {
    ownership = Ownership::Empty;
  } else {
    // Exactly one object also rules out a rowid table with the same columns, whose text primary
    // key would add an automatic index and make the count 2.
    ownership = objects == 1 && ourTable == 1 && ours ? Ownership::Unmarked : Ownership::Foreign;
  }
  return true;
}

std::string foreignSettingsProblem(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) == 0) return "";
  std::string refusal = "plectrum: cannot use " + path.string() + " as the settings file: ";
  int32_t id = 0;
  // Read from the raw bytes, so a marked file too damaged for SQLite to open still counts as ours.
  if (headerApplicationId(path, id) && id == kSettingsApplicationId) return "";
  sqlite3* db = nullptr;
  std::string uri = fileUri(path, readOnlyQuery(path));
  Ownership ownership = Ownership::Foreign;
  std::string reason;
  bool read = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                  SQLITE_OK &&
              readOwnership(db, ownership, reason);
  // Must precede the close, as the message belongs to the connection. A failed open usually still
  // yields a handle to ask.
  if (db && !read) reason = sqlite3_errmsg(db);
  sqlite3_close(db);
  if (!read) {
    return refusal + "it cannot be read (" + reason +
           ") and carries no plectrum mark; left it as it is";
  }
  if (ownership == Ownership::Foreign) {
    return refusal + "it is another program's database; left it as it is";
  }
  return "";
}

std::string fileUri(const fs::path& path, const char* query) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code ignored;
  fs::path absolute = fs::absolute(path, ignored);
  std::string text = "file://";
  for (unsigned char c : (absolute.empty() ? path : absolute).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      text += static_cast<char>(c);
    } else {
      text += '%';
      text += kHex[c >> 4];
      text += kHex[c & 0xf];
    }
  }
  return text + query;
}

const char* readOnlyQuery(const fs::path& path) {
  std::error_code noLog;
  // On error file_size returns the largest value, which is above 0, so noLog must be tested as
  // well. A log with content rules out immutable, under which SQLite would ignore the changes
  // waiting in it.
  bool logged = fs::file_size(path.string() + "-wal", noLog) > 0 && !noLog;
  return logged ? "?mode=ro" : "?immutable=1";
}

}  // namespace plectrum::desktop
