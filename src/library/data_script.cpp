// DataScript::DefaultData: fresh copies of the built-in library.
#include "library/data_script.h"

#include <cstring>

#include "library/built_in_library.h"

namespace plectrum {

// Rebuilds the three library tables from the built-in arrays, discarding edits held in memory.
// Rows are copied as raw bytes, so their size is checked at compile time.
static_assert(sizeof(ChordRow) == kStringCount * sizeof(std::int32_t),
              "a chord row must match a row of the built-in fret table");

void DataScript::DefaultData() {
  allGroupNames = std::vector<std::string>(kBuiltInGroupNames.begin(), kBuiltInGroupNames.end());
  allChordNames = std::vector<std::string>(kBuiltInChordNames.begin(), kBuiltInChordNames.end());
  std::vector<ChordRow> notes(kLibraryChordCount);
  // The source's byte count must not exceed kLibraryChordCount rows.
  std::memcpy(notes.data(), kBuiltInFretTable.data(), sizeof(kBuiltInFretTable));
  allChordNotes = std::move(notes);
}

}  // namespace plectrum
