// SqliteStore: reads come from the map loaded at open; each set goes through at once, one
// statement in its own transaction, with the key and value bound as parameters. The file is in
// WAL mode with synchronous=NORMAL, so a set that has returned is in the operating system's
// hands and survives the program being killed.
#include "desktop/store/sqlite_store.h"

#include <sqlite3.h>

#include <iostream>

namespace plectrum::desktop {

SqliteStore::SqliteStore(std::filesystem::path path, Access access, std::ostream& errors)
    : path_(std::move(path)), access_(access), errors_(errors) {
  open();
}

SqliteStore::SqliteStore(std::filesystem::path path, Access access)
    : SqliteStore(std::move(path), access, std::cerr) {}

SqliteStore::~SqliteStore() {
  close();
}

template <typename T>
T SqliteStore::get(const std::string& key, const T& defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : defaultValue;
}

int SqliteStore::getInt(const std::string& key, int defaultValue) {
  return get(key, defaultValue);
}

float SqliteStore::getFloat(const std::string& key, float defaultValue) {
  return get(key, defaultValue);
}

std::string SqliteStore::getString(const std::string& key, const std::string& defaultValue) {
  return get(key, defaultValue);
}

void SqliteStore::setInt(const std::string& key, int value) {
  write(key, value);
}
void SqliteStore::setFloat(const std::string& key, float value) {
  write(key, value);
}
void SqliteStore::setString(const std::string& key, const std::string& value) {
  write(key, value);
}

void SqliteStore::deleteAll() {
  values_.clear();
  if (deleteAll_) run(deleteAll_);
}

void SqliteStore::write(const std::string& key, const Value& value) {
  values_[key] = value;
  if (!upsert_) return;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 2, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  run(upsert_);
}

void SqliteStore::run(sqlite3_stmt* statement) {
  bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done && !writeFailed_) {
    errors_ << "plectrum: could not save settings to " << path_.string() << " ("
            << sqlite3_errmsg(db_) << "); changes from now on may last for this run only\n";
  }
  writeFailed_ = writeFailed_ || !done;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

}  // namespace plectrum::desktop
