// Reading a setting of the table through its guard, writing it, and its value as text.
#include "core/settings_table.h"

#include <sstream>
#include <type_traits>

#include "core/stored_value_guards.h"

namespace plectrum {

namespace {

// Families run over these string numbers, so element 0 of their lists is neither read, written nor
// shown.
constexpr int kFirstString = 1;
constexpr int kLastString = 6;

using Rule = SettingGuard::Rule;

// Picks the default for a field of type T, where before is the field's content ahead of the read.
// Text defaults are held as const char* and become a std::string on return. A table entry whose
// default has another type than its field, such as an int 0 for a float, makes std::get throw.
template <typename T>
T defaultOf(const StoredSetting& setting, const T& before) {
  if (std::holds_alternative<ValueBeforeReading>(setting.fallback)) return before;
  return std::get<std::conditional_t<std::is_same_v<T, std::string>, const char*, T>>(
      setting.fallback);
}

// A tuning value falls to the last case and comes back unchanged, since guardTuning checks it
// later.
int guarded(const StartScript& s, const SettingGuard& guard, int value, int fallback) {
  switch (guard.rule) {
    case Rule::kIndex: {
      // The count is taken at the time of the read, so the lists it measures, such as backgrounds,
      // must be filled before the setting is loaded.
      int count = guard.count(s);
      // The default is held to the same range: with a single guitar skin, the default 1 is itself
      // out of range and 0 is used.
      return indexOrDefault(value, count, indexOrDefault(fallback, count, 0));
    }
    case Rule::kWithin:
      return value >= guard.low && value <= guard.high ? value : fallback;
    default:
      return value;
  }
}

// Bounds are checked against the table entry: a stored release step of 1.5 lies outside 0.01 to
// 0.99 and gives way to 0.02.
float guarded(const SettingGuard& guard, float value, float fallback) {
  switch (guard.rule) {
    case Rule::kFinite:
      return finiteOrDefault(value, fallback);
    case Rule::kWithin:
      return withinOrDefault(value, guard.low, guard.high, fallback);
    default:
      return value;
  }
}

std::string guarded(const SettingGuard& guard, const std::string& value,
                    const std::string& fallback) {
  switch (guard.rule) {
    case Rule::kYesNo:
      return yesNoOrDefault(value, fallback);
    case Rule::kStrumPattern:
      // The parse only tests the text; the field keeps the pattern as it was written.
      return parseStrumPattern(value).pattern ? value : fallback;
    default:
      return value;
  }
}

// A stream drops trailing zeros, so 0.02 reads "0.02" where std::to_string would give "0.020000".
std::string textOf(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

// For example, startString with k = 3 gives "startString3".
std::string familyKey(const StoredSetting& family, int k) {
  return family.key + std::to_string(k);
}

// The type of the member pointer in the table entry selects the branch, and with it the store call
// and the guard. The same fallback serves a missing key and a value the guard refuses.
void loadSetting(StartScript& s, const StoredSetting& setting) {
  PreferenceStore& prefs = *s.platform.prefs;
  const SettingGuard& guard = setting.guard;
  std::visit(
      [&](auto field) {
        auto& value = s.*field;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, int>) {
          // Taken before the field is overwritten, because the field's present value may itself be
          // the default.
          int fallback = defaultOf(setting, value);
          value = guarded(s, guard, prefs.getInt(setting.key, fallback), fallback);
        } else if constexpr (std::is_same_v<Value, float>) {
          float fallback = defaultOf(setting, value);
          value = guarded(guard, prefs.getFloat(setting.key, fallback), fallback);
        } else if constexpr (std::is_same_v<Value, std::string>) {
          std::string fallback = defaultOf(setting, value);
          value = guarded(guard, prefs.getString(setting.key, fallback), fallback);
        } else {
          for (int k = kFirstString; k <= kLastString; ++k) {
            // No guard is applied to a family here, and the list must already reach element 6, as
            // the index is unchecked.
            value[k] = prefs.getInt(familyKey(setting, k), value[k]);
          }
        }
      },
      setting.field);
}

// Values are written without passing the guard, which acts only when the setting is loaded.
void storeSetting(StartScript& s, const StoredSetting& setting) {
  PreferenceStore& prefs = *s.platform.prefs;
  std::visit(
      [&](auto field) {
        const auto& value = s.*field;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, int>) {
          prefs.setInt(setting.key, value);
        } else if constexpr (std::is_same_v<Value, float>) {
          prefs.setFloat(setting.key, value);
        } else if constexpr (std::is_same_v<Value, std::string>) {
          prefs.setString(setting.key, value);
        } else {
          for (int k = kFirstString; k <= kLastString; ++k) storeFamilyElement(s, setting, k);
        }
      },
      setting.field);
}

// The running controller goes on with the old field value until the setting is loaded again.
void storeSettingText(StartScript& s, const StoredSetting& setting, const std::string& text) {
  s.platform.prefs->setString(setting.key, text);
}

// Throws if the entry is not a family; k must be a valid index of the list, which is not checked.
void storeFamilyElement(StartScript& s, const StoredSetting& family, int k) {
  auto field = std::get<std::vector<int> StartScript::*>(family.field);
  s.platform.prefs->setInt(familyKey(family, k), (s.*field)[k]);
}

// Returns a reference into the controller, so a caller's assignment changes the field but not the
// store. An entry that does not hold text makes std::get throw.
std::string& textField(StartScript& s, const StoredSetting& setting) {
  return s.*std::get<std::string StartScript::*>(setting.field);
}

const std::string& textField(const StartScript& s, const StoredSetting& setting) {
  return s.*std::get<std::string StartScript::*>(setting.field);
}

// Reports the fields as they are now, not the stored values, so a change not yet saved shows too.
std::vector<std::pair<std::string, std::string>> shownSettings(const StartScript& s) {
  std::vector<std::pair<std::string, std::string>> shown;
  for (const StoredSetting* setting : kStoredSettings) {
    // The key plectrumFingerBends, for instance, is listed as fingerBends.
    std::string name = setting->shownAs != nullptr ? setting->shownAs : setting->key;
    std::visit(
        [&](auto field) {
          const auto& value = s.*field;
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, int>) {
            shown.emplace_back(name, std::to_string(value));
          } else if constexpr (std::is_same_v<Value, float>) {
            shown.emplace_back(name, textOf(value));
          } else if constexpr (std::is_same_v<Value, std::string>) {
            shown.emplace_back(name, value);
          } else {
            // The size check lets the report run before start-up has filled the list: an empty
            // family then adds no pairs.
            for (int k = kFirstString; k <= kLastString && k < static_cast<int>(value.size());
                 ++k) {
              shown.emplace_back(familyKey(*setting, k), std::to_string(value[k]));
            }
          }
        },
        setting->field);
  }
  return shown;
}

}  // namespace plectrum
