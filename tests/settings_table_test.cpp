// The table of stored settings against start-up and the factory reset: a value stored under each
// key of the table is what start-up leaves in the setting's field, and the factory reset leaves
// none of them in the store.
#include "core/settings_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::FakePreferenceStore;
using fake::TestRig;

// A valid value other than the default for every key, and how the state report then shows it.
struct StoredCase {
  FakePreferenceStore::Value stored;
  std::string shown;
};

const std::map<std::string, StoredCase>& storedCases() {
  static const std::map<std::string, StoredCase> cases = {
      {"guitarScale", {1.5f, "1.5"}},
      {"backgroundId", {2, "2"}},
      {"fontCollorId", {3, "3"}},
      {"guitarSkinId", {0, "0"}},
      {"showHideButtons", {std::string("no"), "no"}},
      {"collorPrefs",
       {std::string("0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24"),
        "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24"}},
      {"startAttackVolume", {0.5f, "0.5"}},
      {"volumeAttackStep", {0.2f, "0.2"}},
      {"volumeReleaseStep", {0.05f, "0.05"}},
      {"useAttackMode", {std::string("no"), "no"}},
      {"twoHands", {std::string("yes"), "yes"}},
      {"firstNoteId", {10, "10"}},
      {"startString1", {2, "2"}},
      {"startString2", {7, "7"}},
      {"startString3", {12, "12"}},
      {"startString4", {17, "17"}},
      {"startString5", {21, "21"}},
      {"startString6", {26, "26"}},
      {"groupId", {3, "3"}},
      {"capoFret", {5, "5"}},
      {"leftHanded", {std::string("yes"), "yes"}},
      {"chordBoxes", {std::string("no"), "no"}},
      {"legato", {std::string("yes"), "yes"}},
      {"palmMuteSwitch", {std::string("yes"), "yes"}},
      {"plectrumFingerBends", {std::string("yes"), "yes"}},
      {"plectrumGuitar", {2, "2"}},
      {"plectrumStrumPattern", {std::string("DUDUDUDU"), "DUDUDUDU"}},
      {"plectrumStrumTempo", {120, "120"}},
      {"plectrumMetronome", {std::string("no"), "no"}},
      {"plectrumHearChosenChords", {std::string("yes"), "yes"}},
      {"plectrumMidiChords", {std::string("yes"), "yes"}},
  };
  return cases;
}

// Each key of the table, a family's one per string, with the name the state report gives it.
std::map<std::string, std::string> shownNameByKey() {
  std::map<std::string, std::string> names;
  for (const StoredSetting* setting : kStoredSettings) {
    if (std::holds_alternative<std::vector<int> StartScript::*>(setting->field)) {
      for (int k = 1; k <= 6; ++k) names[familyKey(*setting, k)] = familyKey(*setting, k);
    } else {
      names[setting->key] = setting->shownAs != nullptr ? setting->shownAs : setting->key;
    }
  }
  return names;
}

TEST(SettingsTable, EveryKeyIsReadAtStartUpIntoItsField) {
  const std::map<std::string, std::string> names = shownNameByKey();
  std::set<std::string> tableKeys, caseKeys;
  for (const auto& [key, name] : names) tableKeys.insert(key);
  for (const auto& [key, c] : storedCases()) caseKeys.insert(key);
  ASSERT_EQ(tableKeys, caseKeys) << "every key of the table needs a stored case here";

  TestRig rig;
  for (const auto& [key, c] : storedCases()) rig.prefs.values[key] = c.stored;
  rig.startUp();

  std::map<std::string, std::string> shown;
  for (const auto& [name, value] : shownSettings(*rig.script)) {
    EXPECT_TRUE(shown.emplace(name, value).second) << name << " is shown twice";
  }
  for (const auto& [key, c] : storedCases()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(rig.prefs.readKeys.count(key));
    EXPECT_EQ(shown[names.at(key)], c.shown);
  }
}

TEST(SettingsTable, FactoryResetLeavesNoKeyOfTheTableInTheStore) {
  TestRig rig;
  rig.startUp();
  for (const StoredSetting* setting : kStoredSettings) storeSetting(*rig.script, *setting);
  for (const auto& [key, name] : shownNameByKey()) ASSERT_TRUE(rig.prefs.has(key)) << key;

  rig.script->DefaultData();

  for (const auto& [key, name] : shownNameByKey()) EXPECT_FALSE(rig.prefs.has(key)) << key;
}

}  // namespace
}  // namespace plectrum
