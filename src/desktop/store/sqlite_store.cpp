// SqliteStore: reads come from the map loaded at open; sets change the map at once and go to
// the writer thread, one batch per set or per begin/commit pair. The file is in WAL mode with
// synchronous=NORMAL, so a change that has landed survives the program being killed.
#include "desktop/store/sqlite_store.h"

#include <iostream>

namespace plectrum::desktop {

SqliteStore::SqliteStore(std::filesystem::path path, Access access, std::ostream& errors)
    : path_(std::move(path)), access_(access), errors_(errors) {
  open();
}

SqliteStore::SqliteStore(std::filesystem::path path, Access access)
    : SqliteStore(std::move(path), access, std::cerr) {}

SqliteStore::~SqliteStore() {
  // The writer gets its grace period to land queued changes. It took over the connection when it
  // started, leaving db_ null, so close() then has nothing to do.
  if (writer_) writer_->finish(kQuitGrace);
  close();
}

template <typename T>
T SqliteStore::get(const std::string& key, const T& defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // No conversion between types: a key stored as the int 3 and read with getFloat gives the
  // default.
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
  PendingChanges reset;
  reset.deleteAll();
  hand(std::move(reset));
}

void SqliteStore::beginBatch() {
  // A flag, not a count: the first commitBatch ends the batch, however many begins came before it.
  inBatch_ = true;
}

void SqliteStore::commitBatch() {
  // Cleared first, or hand would fold the batch back into itself instead of passing it on.
  inBatch_ = false;
  hand(std::move(batch_));
  // A move leaves the bool deleteAllFirst as it was, so without this a batch with a reset would
  // make the next one delete everything too.
  batch_ = {};
}

void SqliteStore::write(const std::string& key, const Value& value) {
  values_[key] = value;
  PendingChanges change;
  change.set(key, value);
  hand(std::move(change));
}

// Each change takes one of three ways: into the open batch, to the writer, or into unkept_ when
// there is no writer.
void SqliteStore::hand(PendingChanges changes) {
  changedSinceLook_ = true;
  if (inBatch_) {
    batch_.append(std::move(changes));
  } else if (writer_) {
    writer_->submit(std::move(changes));
  } else {
    unkept_.append(std::move(changes));
  }
}

SaveStatus SqliteStore::saveStatus() const {
  if (writer_) return writer_->status();
  if (notAFile_) return {.state = SaveStatus::State::NotAFile, .reason = path_.string()};
  return {.state = SaveStatus::State::NotKept, .reason = notKeptReason_};
}

PendingChanges SqliteStore::unsavedChanges() const {
  PendingChanges unsaved = writer_ ? writer_->unsaved() : unkept_;
  // The open batch is newer than what was handed on, so it is folded in last: volume 3 with the
  // writer and 5 in the batch gives 5.
  unsaved.append(batch_);
  return unsaved;
}

bool SqliteStore::waitUntilSaved(std::chrono::milliseconds timeout) {
  // False at once without a writer. Commit an open batch first, as the writer has not been given
  // its changes.
  return writer_ && writer_->waitUntilSaved(timeout);
}

}  // namespace plectrum::desktop
