// Names the chord that sounding notes form, in the chord library's own words: "C", "Am7",
// "E5", and for a bass the library's shapes do not have, the chord over it, "G/B". A name
// counts when its kind (what follows the root) is one the library names on every root, so the
// song sections and titles of some groups never name a chord.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "library/data_script.h"

namespace plectrum {

class ChordNamer {
 public:
  // Main thread: learns every shape of the library as it stands, in the default tuning.
  void learn(const DataScript& library);

  // The name of the chord the note ids form (-1 entries are skipped, the lowest note is the
  // bass); empty when the library names no such chord, or for fewer than two pitch classes.
  std::string name(const std::vector<int>& noteIds) const;

 private:
  using PitchClasses = uint16_t;  // bit c: pitch class c (0 is C)
  struct Named {
    std::string name;
    int rank = 0;  // lower is better: root in the bass, no position number, short
  };
  void offer(std::map<std::pair<PitchClasses, int>, Named>& table, PitchClasses classes, int bass,
             const Named& named);

  std::map<std::pair<PitchClasses, int>, Named> byBass_;  // (pitch classes, bass) -> name
  std::map<std::pair<PitchClasses, int>, Named> byRoot_;  // (pitch classes, root) -> plain name
};

}  // namespace plectrum
