// The preference store of the desktop program: one SQLite file holding every setting and saved
// chord. All keys are loaded into memory when the store opens, so reads never touch the disk;
// sets are handed to a writer thread, which writes them at once and keeps trying while the
// disk is full or locked. A damaged file is reported, moved aside untouched and replaced by an
// empty store; a file that cannot be written is read and left alone, and changes last for the
// run. Files it makes carry plectrum's mark (store_schema.h).
#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>

#include "desktop/store/pending_changes.h"
#include "desktop/store/save_status.h"
#include "desktop/store/store_writer.h"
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

  // Texts longer than this many characters are cut when the store opens: nothing the program
  // writes comes near it, and a hand-edited giant name would slow every frame that shows it.
  static constexpr int kMaxTextCharacters = 1024;
  // How long changes still queued at the end may take to land.
  static constexpr auto kQuitGrace = std::chrono::seconds(2);

  // Problems are reported on errors, one line each, and never stop the store from working.
  // An empty path gives a store that lives in memory only. A path at which something else than
  // a regular file is found is never opened.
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
  void beginBatch() override;
  void commitBatch() override;

  // A Save's confirmation waits until its changes are in the file: whether every change had
  // landed when the window last looked, and none has been made since. The answer holds still
  // through the passes of a frame, so they all draw the same controls.
  bool changesSaved() const override { return savedAtLook_ && !changedSinceLook_; }
  // The window looks between frames.
  void lookAtWriter() {
    savedAtLook_ = unsavedChanges().empty();
    changedSinceLook_ = false;
  }

  SaveStatus saveStatus() const;
  // Waits until every change so far has landed in the file; false after timeout, or when
  // changes are not kept at all.
  bool waitUntilSaved(std::chrono::milliseconds timeout);
  // The changes of this run that are not in the file (yet).
  PendingChanges unsavedChanges() const;
  // Writes every current value into a new settings file at path, which must not exist yet;
  // false with error set when it could not be done whole.
  bool saveCopyTo(const std::filesystem::path& path, std::string& error) const;
  size_t size() const { return values_.size(); }

 private:
  using Value = StoredValue;
  enum class Opened { Ok, Broken, Unavailable };

  // Opening, checking and loading (sqlite_store_open.cpp).
  void open();
  void openForWriting();
  void openForReading();
  void startWriter();
  void reportCutTexts();
  Opened tryOpen(std::string& reason);
  Opened tryOpenReadOnly(std::string& reason);
  Opened connect(const std::string& uri, int flags, std::string& reason);
  Opened loadAll(std::string& reason);
  Opened readRows(std::string& reason);
  void addRow(sqlite3_stmt* row);
  void addText(const std::string& key, const char* text, int bytes);
  Opened prepareWrites(std::string& reason);
  Opened fail(std::string& reason);
  void moveAsideAndStartFresh(const std::string& reason);
  void fallBackToReading(const std::string& writeReason);
  void report(const std::string& what, const std::string& done);
  void close();

  template <typename T>
  T get(const std::string& key, const T& defaultValue) const;
  void write(const std::string& key, const Value& value);
  void hand(PendingChanges changes);

  std::filesystem::path path_;
  Access access_;
  std::ostream& errors_;
  std::unordered_map<std::string, Value> values_;
  sqlite3* db_ = nullptr;                // while opening; then the writer's
  std::unique_ptr<StoreWriter> writer_;  // none: changes last for this run only
  std::string notKeptReason_;
  bool notAFile_ = false;
  PendingChanges unkept_;       // with no writer: every change of the run
  bool markNeeded_ = true;      // the file lacks plectrum's mark
  bool setupDeferred_ = false;  // another program's lock held the set-up back
  bool savedAtLook_ = true;
  bool changedSinceLook_ = false;
  bool inBatch_ = false;
  PendingChanges batch_;
  int cutTexts_ = 0;
  std::string firstCutKey_;
};

}  // namespace plectrum::desktop
