// The writer thread: takes everything queued, writes it in one transaction, and on failure puts
// it back in front of what came since, to try again after a pause.
#include "desktop/store/store_writer.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <utility>

#include "desktop/store/store_schema.h"

namespace plectrum::desktop {

namespace {

constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// With 10 unsaved keys, the message at quitting names 8 and ends in " and 2 more".
constexpr size_t kKeysNamed = 8;

void bindValue(sqlite3_stmt* statement, const StoredValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, 2, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    sqlite3_bind_double(statement, 2, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the value must live until
    // the statement has been stepped and its bindings cleared. The batch held by run() does.
    sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

// Failures that end by themselves or by the user's hand: a lock, a full disk, a file made
// read-only, the disk itself. Anything else (a constraint, a missing table) fails again.
bool curable(int primaryCode) {
  switch (primaryCode) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
    case SQLITE_PROTOCOL:
      return true;
    default:
      return false;
  }
}

std::filesystem::path beside(const std::filesystem::path& path, const char* suffix) {
  return path.string() + suffix;
}

FileIdentity identityOf(const std::filesystem::path& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) return {};
  return {file.st_dev, file.st_ino};
}

}  // namespace

StoreWriter::StoreWriter(sqlite3* db, bool setUp, std::string setupSql, Values stored,
                         std::filesystem::path path, std::ostream& errors)
    : db_(db),
      setUp_(setUp),
      setupSql_(std::move(setupSql)),
      stored_(std::move(stored)),
      path_(std::move(path)),
      errors_(errors) {
  sqlite3_busy_timeout(db_, kLockWaitMs);
  if (setUp_ && !prepare()) return;
  started_ = true;
  thread_ = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter() {
  finish(std::chrono::milliseconds(0));
}

bool StoreWriter::prepare() {
  sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  sqlite3_prepare_v3(db_, "DELETE FROM preferences", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                     nullptr);
  ready_ = upsert_ && deleteAll_;
  file_ = identityOf(path_);
  return ready_;
}

void StoreWriter::submit(PendingChanges changes) {
  if (changes.empty() || !ready()) return;
  std::lock_guard lock(mutex_);
  pending_.append(std::move(changes));
  wake_.notify_one();
}

bool StoreWriter::waitUntilSaved(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  bool settled =
      settled_.wait_for(lock, timeout, [this] { return gaveUp_ || (pending_.empty() && !busy_); });
  return settled && !gaveUp_;
}

SaveStatus StoreWriter::status() const {
  std::lock_guard lock(mutex_);
  SaveStatus status{.newFiles = newFiles_};
  if (gaveUp_) {
    status.state = SaveStatus::State::NotKept;
    status.reason = "the settings file refuses changes (" + reason_ + ")";
  } else if (failing_) {
    status.state = SaveStatus::State::Retrying;
    status.reason = reason_;
  }
  return status;
}

PendingChanges StoreWriter::unsaved() const {
  std::lock_guard lock(mutex_);
  PendingChanges changes = busy_ ? writing_ : PendingChanges{};
  changes.append(pending_);
  return changes;
}

void StoreWriter::finish(std::chrono::milliseconds grace) {
  if (finished_) return;
  finished_ = true;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    deadline_ = Clock::now() + grace;
    wake_.notify_one();
  }
  if (thread_.joinable()) thread_.join();
  if (!pending_.empty()) {
    errors_ << "plectrum: could not save settings to " << path_.string() << " before quitting ("
            << reason_ << "); not saved: " << pending_.describe(kKeysNamed) << '\n';
  }
  closeFile();
}

void StoreWriter::closeFile() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(deleteAll_);
  upsert_ = deleteAll_ = nullptr;
  ready_ = false;
  sqlite3_close(db_);
  db_ = nullptr;
}

void StoreWriter::run() {
  std::unique_lock lock(mutex_);
  while (waitForTurn(lock)) {
    writing_ = std::move(pending_);
    pending_ = {};
    busy_ = true;
    lock.unlock();
    std::string reason;
    bool incurable = false;
    bool ok = (setUp_ || setUp(reason)) && followPath(reason, incurable) &&
              (writing_.empty() || writeBatch(writing_, reason, incurable));
    lock.lock();
    landed(ok, incurable, std::move(writing_), reason);
    writing_ = {};
  }
}

// The set-up another program's lock held back at the start.
bool StoreWriter::setUp(std::string& reason) {
  bool ignored;
  if (sqlite3_exec(db_, setupSql_.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    reason = failureReason(ignored);
    return false;
  }
  setUp_ = true;
  if (prepare()) return true;
  reason = failureReason(ignored);
  return false;
}

// The path must still name the file the writer has open: one deleted is started anew; one put
// in its place by someone else is let go and never written to, and the changes wait.
bool StoreWriter::followPath(std::string& reason, bool& incurable) {
  FileIdentity now = identityOf(path_);
  if (db_ && now == file_) return true;
  if (!now.inode && errno != ENOENT) return true;  // cannot look: the write itself will tell
  letGo();
  if (!now.inode) {
    if (startNewFile(reason)) return true;
    incurable = false;
    return false;
  }
  reason = "the settings file was replaced by another file";
  return false;
}

// SQLite neither folds the log of a moved file in nor removes it on closing, and would read it
// as part of whatever file comes to the path next: the log and shared memory this connection
// used go with it.
void StoreWriter::letGo() {
  if (!db_) return;
  closeFile();
  for (auto [suffix, identity] : {std::pair{"-wal", log_}, std::pair{"-shm", sharedMemory_}}) {
    if (identity.inode && identityOf(beside(path_, suffix)) == identity) {
      unlink(beside(path_, suffix).c_str());
    }
  }
}

bool StoreWriter::startNewFile(std::string& reason) {
  std::error_code ignored;
  std::filesystem::create_directories(path_.parent_path(), ignored);
  bool opened = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) == SQLITE_OK;
  FileIdentity made = identityOf(path_);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kLockWaitMs);
  bool incurable = false;
  PendingChanges everything;
  everything.sets = stored_;
  bool started =
      opened &&
      sqlite3_exec(db_, settingsSetupSql(true).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
      prepare();
  if (!started) reason = failureReason(incurable);
  if (!started || !writeBatch(everything, reason, incurable)) {
    // A new file without every setting would pass for the whole: the next attempt begins again.
    closeFile();
    if (made.inode && identityOf(path_) == made) {
      for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        unlink(beside(path_, suffix).c_str());
      }
    }
    return false;
  }
  errors_ << "plectrum: settings file " << path_.string()
          << " was deleted; started a new one with every setting\n";
  std::lock_guard lock(mutex_);
  ++newFiles_;
  return true;
}

void StoreWriter::landed(bool ok, bool incurable, PendingChanges batch, const std::string& reason) {
  busy_ = false;
  if (ok) {
    if (batch.deleteAllFirst) stored_.clear();
    for (auto& [key, value] : batch.sets) stored_[key] = std::move(value);
    if (failing_) errors_ << "plectrum: settings are saved to " << path_.string() << " again\n";
    failing_ = false;
    incurableFailures_ = 0;
  } else {
    batch.append(std::move(pending_));
    pending_ = std::move(batch);
    if (!failing_) {
      errors_ << "plectrum: cannot save settings to " << path_.string() << " (" << reason
              << "); keeping the changes and trying again\n";
    }
    failing_ = true;
    reason_ = reason;
    incurableFailures_ = incurable ? incurableFailures_ + 1 : 0;
    if (incurableFailures_ >= kIncurableAttempts) {
      gaveUp_ = true;
      errors_ << "plectrum: settings file " << path_.string() << " refuses changes (" << reason
              << "); gave up, changes will not be kept after this run\n";
    }
    retryAt_ = Clock::now() + kRetryInterval;
  }
  settled_.notify_all();
}

// Waits until there is something to write and any pause after a failure is over; false when
// the thread should end: quitting with nothing left, or the time to quit has come.
bool StoreWriter::waitForTurn(std::unique_lock<std::mutex>& lock) {
  while (true) {
    Clock::time_point now = Clock::now();
    if (stopping_ && (gaveUp_ || pending_.empty() || now >= deadline_)) return false;
    bool work = !gaveUp_ && (!pending_.empty() || !setUp_);
    if (!work) {
      wake_.wait(lock);
    } else if (failing_ && now < retryAt_) {
      wake_.wait_until(lock, stopping_ ? std::min(retryAt_, deadline_) : retryAt_);
    } else {
      return true;
    }
  }
}

bool StoreWriter::writeBatch(const PendingChanges& changes, std::string& reason, bool& incurable) {
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && changes.deleteAllFirst) ok = step(deleteAll_);
  for (auto it = changes.sets.begin(); ok && it != changes.sets.end(); ++it) {
    sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()),
                      SQLITE_STATIC);
    bindValue(upsert_, it->second);
    ok = step(upsert_);
  }
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    log_ = identityOf(beside(path_, "-wal"));
    sharedMemory_ = identityOf(beside(path_, "-shm"));
    return true;
  }
  reason = failureReason(incurable);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool StoreWriter::step(sqlite3_stmt* statement) {
  bool done = sqlite3_step(statement) == SQLITE_DONE;
  // Reset after failure too, so that the statement can be used again and does not stay active into
  // the COMMIT or ROLLBACK. Clearing the bindings drops the pointers into the batch before it goes
  // away.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

// Why a write failed, in the words a user can act on, and whether trying again can help.
std::string StoreWriter::failureReason(bool& incurable) const {
  int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
  incurable = !curable(code & 0xff);
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using the settings file";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return "the settings file has become read-only";
    case SQLITE_IOERR:
      if (sqlite3_system_errno(db_) != 0) return std::strerror(sqlite3_system_errno(db_));
      break;
    default:
      break;
  }
  return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(SQLITE_NOMEM);
}

}  // namespace plectrum::desktop
