// The settings the controller keeps in the store, in one table: each one's key, the field that
// holds it, its default for an empty store and the guard start-up reads it through. Start-up
// loads every entry, the option rows store their entry's field, the factory reset empties the
// store under all of them and the state report lists them. A key is spelled here and nowhere
// else (tests/settings_keys_in_one_table.py keeps it so); the chord library's families of keys
// are in library/stored_settings.h.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/capo.h"
#include "core/envelope_defaults.h"
#include "core/start_script.h"
#include "library/data_script.h"
#include "library/stored_settings.h"
#include "platform/default_tuning.h"
#include "platform/sound_options.h"
#include "platform/strum_pattern.h"

namespace plectrum {

// The field a setting is held in. A list of ints is a family of one key per string: element k
// (1..6) is stored under the key followed by k; element 0 is no string and is never stored.
using SettingField = std::variant<int StartScript::*, float StartScript::*,
                                  std::string StartScript::*, std::vector<int> StartScript::*>;

// The value start-up gives the field just before reading it is the default: the scale that fits
// the window, the standard tuning.
struct ValueBeforeReading {};
using SettingDefault = std::variant<int, float, const char*, ValueBeforeReading>;

// What start-up does with a stored value that breaks the setting's rules: it takes the default.
struct SettingGuard {
  enum class Rule {
    kAny,           // every stored value is used as it is
    kYesNo,         // "yes" or "no"
    kFinite,        // a finite float
    kWithin,        // low..high, a float also finite
    kIndex,         // 0..count - 1; the default too, else 0
    kStrumPattern,  // a pattern parseStrumPattern reads
    kTuning,        // checked with the rest of the tuning, once all of it is read (guardTuning)
  };
  Rule rule = Rule::kAny;
  float low = 0.0f;
  float high = 0.0f;
  int (*count)(const StartScript&) = nullptr;  // kIndex: how many there are to choose from
};

struct StoredSetting {
  const char* key;
  SettingField field;
  SettingDefault fallback;
  SettingGuard guard;
  // The field's name, which the state report shows, where the key is not it: our own keys
  // carry a prefix of their own.
  const char* shownAs = nullptr;
};

// The guards of the table.
inline constexpr SettingGuard kAnyValue{SettingGuard::Rule::kAny};
inline constexpr SettingGuard kYesOrNo{SettingGuard::Rule::kYesNo};
inline constexpr SettingGuard kFiniteValue{SettingGuard::Rule::kFinite};
inline constexpr SettingGuard kReadablePattern{SettingGuard::Rule::kStrumPattern};
inline constexpr SettingGuard kWithinTuning{SettingGuard::Rule::kTuning};
constexpr SettingGuard withinGuard(float low, float high) {
  return {SettingGuard::Rule::kWithin, low, high};
}
constexpr SettingGuard indexGuard(int (*count)(const StartScript&)) {
  return {SettingGuard::Rule::kIndex, 0.0f, 0.0f, count};
}

// How many there are to choose from, for the index settings.
inline int countOfBackgrounds(const StartScript& s) {
  return static_cast<int>(s.backgrounds.size());
}
inline int countOfGuitarSkins(const StartScript& s) {
  return static_cast<int>(s.guitarSkins.size());
}
inline constexpr int countOfFontColours(const StartScript&) {
  return kFontColourCount;
}
inline constexpr int countOfGroups(const StartScript&) {
  return kGroupCount;
}
inline constexpr int countOfCapoPlaces(const StartScript&) {
  return kHighestCapoFret + 1;  // 0: no capo
}
inline constexpr int countOfGuitars(const StartScript&) {
  return kGuitarChoiceCount;
}

// clang-format off
// ---- The look ----
inline constexpr StoredSetting kGuitarScaleSetting{
    "guitarScale", &StartScript::guitarScale, ValueBeforeReading{}, kFiniteValue};
inline constexpr StoredSetting kBackgroundIdSetting{
    "backgroundId", &StartScript::backgroundId, 0, indexGuard(countOfBackgrounds)};
inline constexpr StoredSetting kFontCollorIdSetting{
    "fontCollorId", &StartScript::fontCollorId, 0, indexGuard(countOfFontColours)};
inline constexpr StoredSetting kGuitarSkinIdSetting{
    "guitarSkinId", &StartScript::guitarSkinId, 1, indexGuard(countOfGuitarSkins)};
inline constexpr StoredSetting kShowHideButtonsSetting{
    "showHideButtons", &StartScript::showHideButtons, "yes", kAnyValue};
inline constexpr StoredSetting kCollorPrefsSetting{  // its pieces are guarded (guardCollorIds)
    "collorPrefs", &StartScript::collorPrefs, kDefaultCollorPrefs, kAnyValue};

// ---- The envelope and the hands ----
inline constexpr StoredSetting kStartAttackVolumeSetting{
    "startAttackVolume", &StartScript::startAttackVolume, kDefaultStartAttackVolume,
    withinGuard(0.0f, 1.0f)};
inline constexpr StoredSetting kVolumeAttackStepSetting{
    "volumeAttackStep", &StartScript::volumeAttackStep, kDefaultVolumeAttackStep,
    withinGuard(0.01f, 0.99f)};
inline constexpr StoredSetting kVolumeReleaseStepSetting{
    "volumeReleaseStep", &StartScript::volumeReleaseStep, kStartUpVolumeReleaseStep,
    withinGuard(0.01f, 0.99f)};
inline constexpr StoredSetting kUseAttackModeSetting{
    "useAttackMode", &StartScript::useAttackMode, "yes", kYesOrNo};
inline constexpr StoredSetting kTwoHandsSetting{
    "twoHands", &StartScript::twoHands, "no", kYesOrNo};

// ---- The tuning and the current group ----
inline constexpr StoredSetting kFirstNoteIdSetting{
    "firstNoteId", &StartScript::firstNoteId, kDefaultFirstNoteId, kWithinTuning};
inline constexpr StoredSetting kStartStringSetting{
    "startString", &StartScript::startString, ValueBeforeReading{}, kWithinTuning};
inline constexpr StoredSetting kGroupIdSetting{
    "groupId", &StartScript::groupId, 0, indexGuard(countOfGroups)};

// ---- The player's own settings ----
inline constexpr StoredSetting kCapoFretSetting{
    "capoFret", &StartScript::capoFret, 0, indexGuard(countOfCapoPlaces)};
inline constexpr StoredSetting kLeftHandedSetting{
    "leftHanded", &StartScript::leftHanded, "no", kYesOrNo};
inline constexpr StoredSetting kChordBoxesSetting{
    "chordBoxes", &StartScript::chordBoxes, "yes", kYesOrNo};
inline constexpr StoredSetting kLegatoSetting{
    "legato", &StartScript::legato, "no", kYesOrNo};
inline constexpr StoredSetting kPalmMuteSwitchSetting{
    "palmMuteSwitch", &StartScript::palmMuteSwitch, "no", kYesOrNo};
// Off until asked for: a finger moved across its string otherwise plays the strings it reaches.
inline constexpr StoredSetting kFingerBendsSetting{
    "plectrumFingerBends", &StartScript::fingerBends, "no", kYesOrNo, "fingerBends"};
inline constexpr StoredSetting kGuitarSetting{
    "plectrumGuitar", &StartScript::guitarId, 0, indexGuard(countOfGuitars), "guitarId"};

// ---- The right hand ----
inline constexpr StoredSetting kStrumPatternSetting{
    "plectrumStrumPattern", &StartScript::strumPattern, kCommonStrumPatterns[0].text,
    kReadablePattern, "strumPattern"};
inline constexpr StoredSetting kStrumTempoSetting{
    "plectrumStrumTempo", &StartScript::strumTempo, kDefaultTempo, withinGuard(kMinTempo, kMaxTempo),
    "strumTempo"};
inline constexpr StoredSetting kMetronomeSetting{
    "plectrumMetronome", &StartScript::metronome, "yes", kYesOrNo, "metronome"};
// Off until asked for: a chord tile and a cell of the fret grid otherwise sound nothing.
inline constexpr StoredSetting kHearChosenChordsSetting{
    "plectrumHearChosenChords", &StartScript::hearChosenChords, "no", kYesOrNo,
    "hearChosenChords"};
inline constexpr StoredSetting kMidiChordsSetting{
    "plectrumMidiChords", &StartScript::midiChords, "no", kYesOrNo, "midiChords"};
// clang-format on

// Every stored setting of the controller, as the state report lists them.
inline constexpr std::array<const StoredSetting*, 26> kStoredSettings{
    &kTwoHandsSetting,         &kUseAttackModeSetting,     &kGroupIdSetting,
    &kGuitarScaleSetting,      &kFirstNoteIdSetting,       &kGuitarSetting,
    &kCapoFretSetting,         &kLeftHandedSetting,        &kChordBoxesSetting,
    &kLegatoSetting,           &kPalmMuteSwitchSetting,    &kStrumPatternSetting,
    &kStrumTempoSetting,       &kMetronomeSetting,         &kHearChosenChordsSetting,
    &kMidiChordsSetting,       &kStartStringSetting,       &kStartAttackVolumeSetting,
    &kVolumeAttackStepSetting, &kVolumeReleaseStepSetting, &kBackgroundIdSetting,
    &kFontCollorIdSetting,     &kGuitarSkinIdSetting,      &kShowHideButtonsSetting,
    &kCollorPrefsSetting,      &kFingerBendsSetting,
};

// Reads the setting from the store into its field, through its guard (a family: every string).
void loadSetting(StartScript& s, const StoredSetting& setting);

// Writes the field's value under the setting's key (a family: every string's).
void storeSetting(StartScript& s, const StoredSetting& setting);

// Writes a text under a text setting's key, leaving its field as it is.
void storeSettingText(StartScript& s, const StoredSetting& setting, const std::string& text);

// A family's key for string k, and the write of that string's value alone.
std::string familyKey(const StoredSetting& family, int k);
void storeFamilyElement(StartScript& s, const StoredSetting& family, int k);

// The "yes"/"no" or text field of a setting.
std::string& textField(StartScript& s, const StoredSetting& setting);
const std::string& textField(const StartScript& s, const StoredSetting& setting);

// Each setting's shown name and its value as text, in the table's order; a family gives one pair
// per string, named by its key.
std::vector<std::pair<std::string, std::string>> shownSettings(const StartScript& s);

}  // namespace plectrum
