// DataScript::DefaultData: fresh copies of the built-in library.
#include "library/data_script.h"

namespace plectrum {

void DataScript::DefaultData() {
  allGroupNames.assign(kGroupCount, "Empty");
  allChordNames.assign(kLibraryChordCount, "-");
  ChordRow silent;
  silent.fill(kNotPlayed);
  allChordNotes.assign(kLibraryChordCount, silent);
}

}  // namespace plectrum
