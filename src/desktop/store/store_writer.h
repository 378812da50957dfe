// The settings file's writer: a thread of its own writes the changes the program hands it, so a
// slow, full or locked disk never holds up a frame. Each handed batch lands in one transaction,
// whole or not at all. A write that fails keeps its changes queued (later ones fold in) and is
// tried again until it lands or the program quits; a failure that waiting cannot cure (a
// trigger that refuses every write, a table gone) is tried a few times and then given up. Before
// each batch the writer looks at the path: a settings file deleted meanwhile is started anew
// with every setting, so nothing goes on into a file no one can reach.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <mutex>
#include <thread>

#include "desktop/store/pending_changes.h"
#include "desktop/store/save_status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plectrum::desktop {

// Which file a path names; a zero inode for none.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class StoreWriter {
 public:
  using Clock = std::chrono::steady_clock;
  using Values = std::map<std::string, StoredValue>;
  static constexpr auto kRetryInterval = std::chrono::milliseconds(250);
  // How long one attempt waits for another process's lock before it counts as failed.
  static constexpr int kLockWaitMs = 100;
  // Attempts at a write that fails for a reason waiting cannot cure, before giving up.
  static constexpr int kIncurableAttempts = 8;

  // Takes over db, open for writing. setupSql sets the file up (runs first, on the thread, when
  // setUp is false: another program held the lock at the start); stored is what the file holds.
  // path names the file in messages, which go to errors one line each.
  StoreWriter(sqlite3* db, bool setUp, std::string setupSql, Values stored,
              std::filesystem::path path, std::ostream& errors);
  ~StoreWriter();  // finish(), if it has not run
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // False when the statements cannot be prepared; the writer then writes nothing.
  bool ready() const { return started_; }

  void submit(PendingChanges changes);
  // Waits until everything submitted has landed; false if that took longer than timeout.
  bool waitUntilSaved(std::chrono::milliseconds timeout);
  SaveStatus status() const;
  // What has been submitted and not landed yet.
  PendingChanges unsaved() const;
  // Gives what is still queued up to grace to land, stops the thread, closes the file and names
  // on errors what did not land.
  void finish(std::chrono::milliseconds grace);

 private:
  void run();
  bool prepare();
  bool setUp(std::string& reason);
  bool followPath(std::string& reason, bool& incurable);
  bool startNewFile(std::string& reason);
  void letGo();
  bool writeBatch(const PendingChanges& changes, std::string& reason, bool& incurable);
  bool step(sqlite3_stmt* statement);
  void closeFile();
  bool waitForTurn(std::unique_lock<std::mutex>& lock);
  void landed(bool ok, bool incurable, PendingChanges batch, const std::string& reason);
  std::string failureReason(bool& incurable) const;

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool ready_ = false;    // the statements are prepared on the open file
  bool started_ = false;  // the thread runs
  bool setUp_;
  std::string setupSql_;
  Values stored_;      // the writer thread's: what the file holds
  FileIdentity file_;  // the open file
  FileIdentity log_;   // its log and shared memory, as the last write left them
  FileIdentity sharedMemory_;
  std::filesystem::path path_;
  std::ostream& errors_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the thread: work, a retry due, or quitting
  std::condition_variable settled_;  // waiters: a batch landed or failed
  PendingChanges pending_;
  PendingChanges writing_;  // the batch out of pending_, being written
  bool busy_ = false;       // writing_ holds a batch
  bool failing_ = false;
  bool gaveUp_ = false;
  int incurableFailures_ = 0;
  int newFiles_ = 0;
  std::string reason_;
  Clock::time_point retryAt_;
  bool stopping_ = false;
  Clock::time_point deadline_;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace plectrum::desktop
