// The preference store of the desktop program: one SQLite file holding every setting and saved
// chord. All keys are loaded into memory when the store opens, so reads never touch the disk;
// each set is written through at once. A damaged file is reported, moved aside untouched and
// replaced by an empty store; a file that cannot be written leaves the store working in memory.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plectrum::desktop {

// $XDG_DATA_HOME/plectrum/settings.db, else $HOME/.local/share/plectrum/settings.db (a relative
// XDG_DATA_HOME is ignored, as the XDG rules ask); empty when neither variable helps.
std::filesystem::path defaultStorePath(const char* xdgDataHome, const char* home);
std::filesystem::path defaultStorePath();  // from the environment

class SqliteStore : public PreferenceStore {
 public:
  enum class Access {
    ReadWrite,  // creates the file and its folder when missing; repairs a damaged file
    ReadOnly,   // never creates, changes or moves a file; sets last for this run only
  };

  // Problems are reported on errors, one line each, and never stop the store from working.
  // An empty path gives a store that lives in memory only.
  SqliteStore(std::filesystem::path path, Access access, std::ostream& errors);
  explicit SqliteStore(std::filesystem::path path, Access access = Access::ReadWrite);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int getInt(const std::string& key, int defaultValue) override;
  float getFloat(const std::string& key, float defaultValue) override;
  std::string getString(const std::string& key, const std::string& defaultValue) override;
  void setInt(const std::string& key, int value) override;
  void setFloat(const std::string& key, float value) override;
  void setString(const std::string& key, const std::string& value) override;
  void deleteAll() override;

  // Whether sets still reach the file.
  bool persistent() const { return db_ != nullptr && !writeFailed_; }
  size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;
  enum class Opened { Ok, Broken, Unavailable };

  // Opening, checking and loading (sqlite_store_open.cpp).
  void open();
  void openForWriting();
  Opened tryOpen(std::string& reason);
  Opened tryOpenReadOnly(std::string& reason);
  Opened connect(const std::string& uri, int flags, std::string& reason);
  Opened loadAll(std::string& reason);
  Opened readRows(std::string& reason);
  void addRow(sqlite3_stmt* row);
  Opened prepareWrites(std::string& reason);
  Opened fail(std::string& reason);
  void moveAsideAndStartFresh(const std::string& reason);
  void fallBackToReading(const std::string& writeReason);
  void report(const std::string& what, const std::string& done);
  void close();

  template <typename T>
  T get(const std::string& key, const T& defaultValue) const;
  void write(const std::string& key, const Value& value);
  void run(sqlite3_stmt* statement);

  std::filesystem::path path_;
  Access access_;
  std::ostream& errors_;
  std::unordered_map<std::string, Value> values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool writeFailed_ = false;
};

}  // namespace plectrum::desktop
