// The text form of a chord row.
#include "platform/chord_row.h"

namespace plectrum {

std::string chordRowText(const ChordRow& row) {
  std::string text;
  for (int k = 0; k < kStringCount; ++k) {
    if (k > 0) text += '|';
    text += std::to_string(row[k]);
  }
  return text;
}

}  // namespace plectrum
