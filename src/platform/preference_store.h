// The key-value store in which every setting and saved chord lives between runs.
#pragma once

#include <string>

namespace plectrum {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  // Each get returns the default when the key is absent or holds a value of another type.
  virtual int getInt(const std::string& key, int defaultValue) = 0;
  virtual float getFloat(const std::string& key, float defaultValue) = 0;
  virtual std::string getString(const std::string& key, const std::string& defaultValue) = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void deleteAll() = 0;
  // The sets between beginBatch and commitBatch are kept together: they all last, or none of
  // them does. Gets see each set at once, inside a batch too. Batches do not nest.
  virtual void beginBatch() = 0;
  virtual void commitBatch() = 0;
  // Whether every set so far has reached lasting storage, so that a Save's confirmation means
  // the Save is kept. A store that writes in the background says so only once it has.
  virtual bool changesSaved() const = 0;
};

// One batch for the life of the object: the writes of one Save.
class PreferenceBatch {
 public:
  explicit PreferenceBatch(PreferenceStore& store) : store_(store) { store_.beginBatch(); }
  ~PreferenceBatch() { store_.commitBatch(); }
  PreferenceBatch(const PreferenceBatch&) = delete;
  PreferenceBatch& operator=(const PreferenceBatch&) = delete;

 private:
  PreferenceStore& store_;
};

}  // namespace plectrum
