// Changes to the settings file that have not landed yet, folded so that each key appears once:
// a later set of a key replaces the earlier one, and deleting everything drops the sets before
// it. Written in one transaction, folded changes end as the changes one by one would.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace plectrum::desktop {

using StoredValue = std::variant<int, float, std::string>;

struct PendingChanges {
  bool deleteAllFirst = false;
  std::map<std::string, StoredValue> sets;

  bool empty() const { return !deleteAllFirst && sets.empty(); }
  void set(const std::string& key, StoredValue value) { sets[key] = std::move(value); }
  void deleteAll() {
    deleteAllFirst = true;
    sets.clear();
  }
  // Folds in changes made after these ones.
  void append(PendingChanges later) {
    if (later.deleteAllFirst) {
      *this = std::move(later);
      return;
    }
    for (auto& [key, value] : later.sets) sets[key] = std::move(value);
  }
  // What the changes touch, for a message: the first few keys and how many more.
  std::string describe(size_t shown) const {
    std::string text = deleteAllFirst ? "the reset of all settings" : "";
    size_t named = 0;
    for (const auto& entry : sets) {
      if (named == shown) return text + " and " + std::to_string(sets.size() - shown) + " more";
      text += (text.empty() ? "" : ", ") + entry.first;
      ++named;
    }
    return text;
  }
};

}  // namespace plectrum::desktop
