// Learning the library's shapes by their pitch classes and bass, and naming notes by them.
#include "library/chord_naming.h"

#include <optional>
#include <string_view>

#include "platform/default_tuning.h"

namespace plectrum {

namespace {

constexpr const char* kPitchNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                         "F#", "G",  "G#", "A",  "A#", "B"};
constexpr int kRoots = 12;

// "A#m7(6)" -> root 10, kind "m7", position "(6)"; nothing for a name that starts with no root.
struct ParsedName {
  int root = 0;
  std::string kind;
  bool positioned = false;
};

std::optional<ParsedName> parseName(std::string_view name) {
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  ParsedName parsed{.root = kNatural[name[0] - 'A']};
  name.remove_prefix(1);
  if (!name.empty() && (name[0] == '#' || name[0] == 'b')) {
    parsed.root = (parsed.root + (name[0] == '#' ? 1 : 11)) % 12;
    name.remove_prefix(1);
  }
  if (name.ends_with(')')) {
    size_t open = name.rfind('(');
    if (open == std::string_view::npos) return std::nullopt;
    parsed.positioned = true;
    name = name.substr(0, open);
  }
  parsed.kind = std::string(name);
  return parsed;
}

}  // namespace

void ChordNamer::offer(std::map<std::pair<PitchClasses, int>, Named>& table, PitchClasses classes,
                       int bass, const Named& named) {
  auto [at, added] = table.try_emplace({classes, bass}, named);
  if (!added && named.rank < at->second.rank) at->second = named;
}

void ChordNamer::learn(const DataScript& library) {
  byBass_.clear();
  byRoot_.clear();
  // The kinds the library names on every root: the chords, not the song sections.
  std::map<std::string, uint16_t> rootsOfKind;
  for (const std::string& name : library.allChordNames) {
    if (std::optional<ParsedName> parsed = parseName(name)) {
      rootsOfKind[parsed->kind] |= static_cast<uint16_t>(1u << parsed->root);
    }
  }
  for (size_t n = 0; n < library.allChordNames.size() && n < library.allChordNotes.size(); ++n) {
    std::optional<ParsedName> parsed = parseName(library.allChordNames[n]);
    if (!parsed || rootsOfKind[parsed->kind] != (1u << kRoots) - 1) continue;
    PitchClasses classes = 0;
    int bass = -1;
    for (int k = 0; k < kStringCount; ++k) {
      int fret = library.allChordNotes[n][k];
      if (fret == kNotPlayed) continue;
      int pitchClass = (kDefaultFirstNoteId + kDefaultStringOffsets[k + 1] + fret) % 12;
      classes |= static_cast<PitchClasses>(1u << pitchClass);
      if (bass < 0) bass = pitchClass;  // strings run from the lowest up
    }
    if (bass < 0 || !(classes & (1u << parsed->root))) continue;
    std::string plain = std::string(kPitchNames[parsed->root]) + parsed->kind;
    int rank = (bass == parsed->root ? 0 : 1000) + static_cast<int>(plain.size());
    offer(byBass_, classes, bass, {plain, rank});
    if (bass == parsed->root) offer(byRoot_, classes, parsed->root, {plain, rank});
  }
}

std::string ChordNamer::name(const std::vector<int>& noteIds) const {
  PitchClasses classes = 0;
  int lowest = -1;
  for (int note : noteIds) {
    if (note < 0) continue;
    classes |= static_cast<PitchClasses>(1u << (note % 12));
    if (lowest < 0 || note < lowest) lowest = note;
  }
  if (lowest < 0 || (classes & (classes - 1)) == 0) return "";
  int bass = lowest % 12;
  if (auto found = byBass_.find({classes, bass}); found != byBass_.end()) {
    return found->second.name;
  }
  // No shape of the library has this bass: the chord in root position, over it.
  const Named* best = nullptr;
  for (int root = 0; root < kRoots; ++root) {
    auto found = byRoot_.find({classes, root});
    if (found != byRoot_.end() && (!best || found->second.rank < best->rank)) best = &found->second;
  }
  return best ? best->name + "/" + kPitchNames[bass] : "";
}

}  // namespace plectrum
