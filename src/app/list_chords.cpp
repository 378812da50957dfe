// The chord listing: the built-in library, the stored edits over it, one tab-separated line each.
#include "app/list_chords.h"

#include <ostream>
#include <string>
#include <vector>

#include "desktop/store/sqlite_store.h"
#include "library/chord_listing.h"

namespace plectrum {

namespace {

// Tabs and line breaks are escaped so that a name cannot add a column or a line to the listing.
// The backslash is escaped too, which keeps a real tab, written \t, distinct from a name holding a
// backslash and a t, written \\t.
void appendField(std::string& line, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '\t':
        line += "\\t";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      case '\\':
        line += "\\\\";
        break;
      default:
        line += c;
    }
  }
}

}  // namespace

int listChords(const std::filesystem::path& storePath, std::ostream& out, std::ostream& errors) {
  desktop::SqliteStore store(storePath, desktop::SqliteStore::Access::ReadOnly, errors);
  std::vector<ListedChord> chords = userChordLibrary(store);

  std::string text;
  for (int i = 0; i < static_cast<int>(chords.size()); ++i) {
    text += std::to_string(i);
    text += '\t';
    appendField(text, chords[i].groupName);
    text += '\t';
    appendField(text, chords[i].chordName);
    text += '\t';
    text += chordRowText(chords[i].row);
    text += '\n';
  }
  out << text;
  // Flushing before the test brings out a write error, such as a full disk, while it can still
  // turn the exit status into 1.
  out.flush();
  return out ? 0 : 1;
}

}  // namespace plectrum
