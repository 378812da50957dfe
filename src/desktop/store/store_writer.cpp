// The writer thread: takes everything queued, writes it in one transaction, and on failure puts
// it back in front of what came since, to try again after a pause.
#include "desktop/store/store_writer.h"

#include <sqlite3.h>

#include <cstring>
#include <ostream>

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

// Why a write failed, in the words a user can act on.
std::string failureReason(sqlite3* db) {
  switch (sqlite3_errcode(db)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using the settings file";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return "the settings file has become read-only";
    case SQLITE_IOERR:
      if (sqlite3_system_errno(db) != 0) return std::strerror(sqlite3_system_errno(db));
      break;
    default:
      break;
  }
  return sqlite3_errmsg(db);
}

}  // namespace

StoreWriter::StoreWriter(sqlite3* db, std::filesystem::path path, std::ostream& errors)
    : db_(db), path_(std::move(path)), errors_(errors) {
  sqlite3_busy_timeout(db_, kLockWaitMs);
  sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  sqlite3_prepare_v3(db_, "DELETE FROM preferences", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                     nullptr);
  // Started last, when the members set above are in place. If a statement could not be prepared
  // there is no thread, yet this object still owns the connection and finish() closes it.
  if (ready()) thread_ = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter() {
  finish(std::chrono::milliseconds(0));
}

void StoreWriter::submit(PendingChanges changes) {
  if (changes.empty() || !ready()) return;
  std::lock_guard lock(mutex_);
  pending_.append(std::move(changes));
  wake_.notify_one();
}

bool StoreWriter::waitUntilSaved(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: while a batch is being written it is in neither the file nor
  // pending_, and a failure puts it back. While writes keep failing, this waits out the timeout.
  return settled_.wait_for(lock, timeout, [this] { return pending_.empty() && !writing_; });
}

SaveStatus StoreWriter::status() const {
  std::lock_guard lock(mutex_);
  if (!failing_) return {};
  return {.state = SaveStatus::State::Retrying, .reason = reason_};
}

void StoreWriter::finish(std::chrono::milliseconds grace) {
  // The destructor calls this again after an explicit finish; a second pass would finalize and
  // close the same handles twice.
  if (finished_) return;
  finished_ = true;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    deadline_ = Clock::now() + grace;
    wake_.notify_one();
  }
  // The deadline is looked at between batches only, so a write already under way is waited for.
  // After the join no other thread touches pending_ or reason_, and they are read without the
  // lock.
  if (thread_.joinable()) thread_.join();
  if (!pending_.empty()) {
    errors_ << "plectrum: could not save settings to " << path_.string() << " before quitting ("
            << reason_ << "); not saved: " << pending_.describe(kKeysNamed) << '\n';
  }
  sqlite3_finalize(upsert_);
  sqlite3_finalize(deleteAll_);
  sqlite3_close(db_);
}

void StoreWriter::run() {
  std::unique_lock lock(mutex_);
  while (waitForTurn(lock)) {
    PendingChanges batch = std::move(pending_);
    // Moving from pending_ leaves its deleteAllFirst flag as it was; without this reset, one
    // deleteAll would make later batches wipe the table again.
    pending_ = {};
    writing_ = true;
    // Unlocked during the write so that submit() and status() do not wait for the disk.
    lock.unlock();
    std::string reason;
    bool ok = writeBatch(batch, reason);
    lock.lock();
    landed(ok, std::move(batch), reason);
  }
}

// Waits until there is something to write and any pause after a failure is over; false when
// the thread should end: quitting with nothing left, or the time to quit has come.
bool StoreWriter::waitForTurn(std::unique_lock<std::mutex>& lock) {
  while (true) {
    Clock::time_point now = Clock::now();
    if (stopping_ && (pending_.empty() || now >= deadline_)) return false;
    if (pending_.empty()) {
      wake_.wait(lock);
    } else if (failing_ && now < retryAt_) {
      // A submit during the pause wakes the thread, but the loop sends it back to waiting. When
      // quitting, a retry due in 5 s with a deadline in 2 s wakes at 2 s and ends the thread; one
      // due in 1 s still gets its attempt.
      wake_.wait_until(lock, stopping_ ? std::min(retryAt_, deadline_) : retryAt_);
    } else {
      return true;
    }
  }
}

void StoreWriter::landed(bool ok, PendingChanges batch, const std::string& reason) {
  writing_ = false;
  if (ok) {
    if (failing_) errors_ << "plectrum: settings are saved to " << path_.string() << " again\n";
    failing_ = false;
  } else {
    // The failed batch is older, so newer changes fold over it: {a: 1} followed by {a: 2, b: 3}
    // becomes {a: 2, b: 3}. A newer deleteAll drops the failed batch entirely.
    batch.append(std::move(pending_));
    pending_ = std::move(batch);
    // Reported on the first failure of a row only, not at each retry.
    if (!failing_) {
      errors_ << "plectrum: cannot save settings to " << path_.string() << " (" << reason
              << "); keeping the changes and trying again\n";
    }
    failing_ = true;
    reason_ = reason;
    retryAt_ = Clock::now() + kRetryInterval;
  }
  settled_.notify_all();
}

bool StoreWriter::writeBatch(const PendingChanges& changes, std::string& reason) {
  // IMMEDIATE takes the write lock at the start, so another writer is met here and not halfway
  // through the batch.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The delete must run before the sets, because the sets in a folded batch were made after it.
  if (ok && changes.deleteAllFirst) ok = step(deleteAll_);
  for (auto it = changes.sets.begin(); ok && it != changes.sets.end(); ++it) {
    sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()),
                      SQLITE_STATIC);
    bindValue(upsert_, it->second);
    ok = step(upsert_);
  }
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) return true;
  // Read before the rollback, which would replace the connection's last error.
  reason = failureReason(db_);
  // Some errors, a full disk among them, can make SQLite roll back by itself, and a failed BEGIN
  // opens nothing. A transaction left open would make the next BEGIN fail.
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

}  // namespace plectrum::desktop
