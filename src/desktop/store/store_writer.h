// The settings file's writer: a thread of its own writes the changes the program hands it, so a
// slow, full or locked disk never holds up a frame. Each handed batch lands in one transaction,
// whole or not at all. A write that fails keeps its changes queued (later ones fold in) and is
// tried again until it lands or the program quits.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <iosfwd>
#include <mutex>
#include <thread>

#include "desktop/store/pending_changes.h"
#include "desktop/store/save_status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plectrum::desktop {

class StoreWriter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kRetryInterval = std::chrono::milliseconds(250);
  // How long one attempt waits for another process's lock before it counts as failed.
  static constexpr int kLockWaitMs = 100;

  // Takes over db, open for writing with the preferences table in place. path names the file in
  // messages, which go to errors one line each.
  StoreWriter(sqlite3* db, std::filesystem::path path, std::ostream& errors);
  ~StoreWriter();  // finish(), if it has not run
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // False when the statements cannot be prepared; the writer then writes nothing.
  bool ready() const { return upsert_ && deleteAll_; }

  void submit(PendingChanges changes);
  // Waits until everything submitted has landed; false if that took longer than timeout.
  bool waitUntilSaved(std::chrono::milliseconds timeout);
  SaveStatus status() const;
  // Gives what is still queued up to grace to land, stops the thread, closes the file and names
  // on errors what did not land.
  void finish(std::chrono::milliseconds grace);

 private:
  void run();
  bool writeBatch(const PendingChanges& changes, std::string& reason);
  bool step(sqlite3_stmt* statement);
  bool waitForTurn(std::unique_lock<std::mutex>& lock);
  void landed(bool ok, PendingChanges batch, const std::string& reason);

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::filesystem::path path_;
  std::ostream& errors_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the thread: work, a retry due, or quitting
  std::condition_variable settled_;  // waiters: a batch landed or failed
  PendingChanges pending_;
  bool writing_ = false;  // a batch is out of pending_, being written
  bool failing_ = false;
  std::string reason_;
  Clock::time_point retryAt_;
  bool stopping_ = false;
  Clock::time_point deadline_;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace plectrum::desktop
