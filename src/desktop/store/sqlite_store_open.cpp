// Opening the settings file: checked whole, loaded whole, and handed to the writer thread. A
// damaged file is moved aside untouched; a file that cannot be written is read and left alone.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "desktop/store/sqlite_store.h"
#include "desktop/store/store_files.h"
#include "desktop/store/store_schema.h"
#include "platform/utf8_text.h"

namespace plectrum::desktop {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kNotADatabase = "file is not a database";
constexpr const char* kForThisRun =
    "started with default settings; changes will not be kept after this run";
constexpr const char* kNotKept = "changes will not be kept after this run";

bool isDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

void SqliteStore::open() {
  notKeptReason_ = "opened for reading only";
  if (path_.empty()) {
    notKeptReason_ = "no place for the settings file is known";
    errors_ << "plectrum: no place for the settings file is known (HOME is not set); "
            << (access_ == Access::ReadWrite ? kForThisRun : "used default settings") << '\n';
    return;
  }
  if (std::string problem = storePathProblem(path_, false); !problem.empty()) {
    notKeptReason_ = "the settings file is not a regular file";
    notAFile_ = true;
    errors_ << problem << "; " << kForThisRun << '\n';
    return;
  }
  if (access_ == Access::ReadWrite) {
    openForWriting();
  } else {
    openForReading();
    reportCutTexts();
  }
}

void SqliteStore::openForReading() {
  if (!isThere(path_)) return;  // nothing stored yet, and reading creates nothing
  std::string reason;
  Opened result =
      mayBeDatabase(path_) ? tryOpenReadOnly(reason) : (reason = kNotADatabase, Opened::Broken);
  if (result == Opened::Broken) {
    report("is not readable (" + reason + ")", "left it as it is and used default settings");
  } else if (result == Opened::Unavailable) {
    report("cannot be opened (" + reason + ")", "used default settings");
  }
}

void SqliteStore::reportCutTexts() {
  if (cutTexts_ == 0) return;
  report("holds " + std::to_string(cutTexts_) + " texts longer than " +
             std::to_string(kMaxTextCharacters) + " characters (the first under the key '" +
             utf8Prefix(firstCutKey_, 40) + "')",
         "using their first " + std::to_string(kMaxTextCharacters) +
             " characters; the file keeps them until they are saved again");
}

void SqliteStore::openForWriting() {
  std::error_code ignored;  // a folder that cannot be made is reported as a file not created
  fs::create_directories(path_.parent_path(), ignored);
  std::string reason;
  Opened result = mayBeDatabase(path_) ? tryOpen(reason) : (reason = kNotADatabase, Opened::Broken);
  if (result == Opened::Broken) moveAsideAndStartFresh(reason);
  if (result == Opened::Unavailable) fallBackToReading(reason);
  reportCutTexts();  // before the writer thread may write to errors too
  if (db_) startWriter();
}

void SqliteStore::startWriter() {
  StoreWriter::Values stored(values_.begin(), values_.end());
  writer_ = std::make_unique<StoreWriter>(db_, !setupDeferred_, settingsSetupSql(markNeeded_),
                                          std::move(stored), path_, errors_);
  db_ = nullptr;
  if (writer_->ready()) return;
  writer_.reset();
  notKeptReason_ = "the settings file cannot be written";
  report("cannot be written (its statements cannot be prepared)", kNotKept);
}

SqliteStore::Opened SqliteStore::connect(const std::string& uri, int flags, std::string& reason) {
  if (sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    return fail(reason);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file has proved sound, closing must not checkpoint into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A file that can only be read is left before any read: reading a log-mode file through a
  // connection that asked to write makes an empty log and shared memory beside it, for good.
  if ((flags & SQLITE_OPEN_READWRITE) && sqlite3_db_readonly(db_, "main") == 1) {
    reason = "attempt to write a readonly database";
    close();
    return Opened::Unavailable;
  }
  return loadAll(reason);
}

SqliteStore::Opened SqliteStore::tryOpen(std::string& reason) {
  Opened loaded = connect(fileUri(path_, ""), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason);
  if (loaded != Opened::Ok) return loaded;
  Opened prepared = prepareWrites(reason);
  if (prepared == Opened::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return prepared;
}

SqliteStore::Opened SqliteStore::tryOpenReadOnly(std::string& reason) {
  Opened result = connect(fileUri(path_, readOnlyQuery(path_)), SQLITE_OPEN_READONLY, reason);
  close();
  return result;
}

SqliteStore::Opened SqliteStore::loadAll(std::string& reason) {
  // The whole file is checked first: a scan of the table alone would miss damage elsewhere.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK) {
    return fail(reason);
  }
  int step = sqlite3_step(check);
  std::string verdict =
      step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  sqlite3_finalize(check);
  if (step != SQLITE_ROW) return fail(reason);
  if (verdict != "ok") {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    reason = "database disk image is malformed: " + verdict;
    close();
    return Opened::Broken;
  }
  return readRows(reason);
}

SqliteStore::Opened SqliteStore::readRows(std::string& reason) {
  values_.clear();
  cutTexts_ = 0;
  Ownership ownership;
  if (!readOwnership(db_, ownership, reason)) return fail(reason);
  markNeeded_ = ownership != Ownership::Marked;
  if (ownership == Ownership::Empty) return Opened::Ok;
  if (ownership == Ownership::Foreign) {
    reason = "it holds other data than plectrum's settings";
    close();
    return Opened::Broken;
  }
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM preferences", -1, &rows, nullptr) !=
      SQLITE_OK) {
    return fail(reason);
  }
  int step;
  while ((step = sqlite3_step(rows)) == SQLITE_ROW) addRow(rows);
  sqlite3_finalize(rows);
  if (step == SQLITE_DONE) return Opened::Ok;
  values_.clear();
  return fail(reason);
}

void SqliteStore::addRow(sqlite3_stmt* row) {
  const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  if (!keyText) return;
  std::string key(keyText, sqlite3_column_bytes(row, 0));
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 value = sqlite3_column_int64(row, 1);
      if (value >= INT32_MIN && value <= INT32_MAX) values_[key] = static_cast<int>(value);
      break;
    }
    case SQLITE_FLOAT:
      values_[key] = static_cast<float>(sqlite3_column_double(row, 1));
      break;
    case SQLITE_TEXT:
      addText(key, reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
              sqlite3_column_bytes(row, 1));
      break;
    default:  // NULL (SQLite stores a NaN so) or a blob: nothing a get could return
      break;
  }
}

// Only texts can grow without bound; a cut one keeps its first characters whole.
void SqliteStore::addText(const std::string& key, const char* text, int bytes) {
  std::string_view whole(text, static_cast<size_t>(bytes));
  if (whole.size() <= static_cast<size_t>(kMaxTextCharacters) ||
      utf8Length(whole) <= kMaxTextCharacters) {
    values_[key] = std::string(whole);
    return;
  }
  values_[key] = utf8Prefix(whole, kMaxTextCharacters);
  if (cutTexts_++ == 0) firstCutKey_ = key;
}

// Another program holding the write lock does not stop the start: the settings are read, and
// the writer thread sets the file up once the lock is gone, reporting the wait as it does for
// any write.
SqliteStore::Opened SqliteStore::prepareWrites(std::string& reason) {
  sqlite3_busy_timeout(db_, StoreWriter::kLockWaitMs);
  setupDeferred_ = false;
  int done = sqlite3_exec(db_, settingsSetupSql(markNeeded_).c_str(), nullptr, nullptr, nullptr);
  if (done == SQLITE_OK) return Opened::Ok;
  if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY) {
    setupDeferred_ = true;
    return Opened::Ok;
  }
  return fail(reason);
}

SqliteStore::Opened SqliteStore::fail(std::string& reason) {
  int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
  reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(SQLITE_NOMEM);
  // "disk I/O error" says little; the system's own word ("No space left on device") says why.
  int systemError = db_ ? sqlite3_system_errno(db_) : 0;
  if ((code & 0xff) == SQLITE_IOERR && systemError != 0) reason = std::strerror(systemError);
  close();
  return isDamage(code) ? Opened::Broken : Opened::Unavailable;
}

void SqliteStore::moveAsideAndStartFresh(const std::string& reason) {
  std::string what = "is not readable (" + reason + ")";
  std::string moveError;
  std::optional<fs::path> aside = moveAside(path_, moveError);
  if (!aside) {
    notKeptReason_ = "the damaged settings file could not be moved aside";
    return report(what + " and could not be moved aside (" + moveError + ")", kForThisRun);
  }
  std::string freshReason;
  if (tryOpen(freshReason) != Opened::Ok) {
    notKeptReason_ = "a new settings file cannot be started (" + freshReason + ")";
    return report(what, "moved it to " + aside->string() + " but could not start a new one (" +
                            freshReason + "); " + kForThisRun);
  }
  report(what, "moved it to " + aside->string() + " and started with default settings");
}

void SqliteStore::fallBackToReading(const std::string& writeReason) {
  if (!isThere(path_)) {
    notKeptReason_ = "the settings file cannot be created (" + writeReason + ")";
    return report("cannot be created (" + writeReason + ")", kForThisRun);
  }
  notKeptReason_ = "the settings file cannot be written (" + writeReason + ")";
  std::string readReason;
  Opened read = tryOpenReadOnly(readReason);
  if (read == Opened::Ok) {
    return report("cannot be written (" + writeReason + ")",
                  std::string("using the stored settings; ") + kNotKept);
  }
  std::string what = read == Opened::Broken ? "is not readable (" + readReason + ")"
                                            : "cannot be opened (" + writeReason + ")";
  report(what, std::string("left it as it is and ") + kForThisRun);
}

void SqliteStore::report(const std::string& what, const std::string& done) {
  errors_ << "plectrum: settings file " << path_.string() << ' ' << what << "; " << done << '\n';
}

void SqliteStore::close() {
  sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace plectrum::desktop
