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
};

}  // namespace plectrum
