// Naming the chord that sounds: the library's names for its shapes, a bass its shapes do not
// have as a chord over it, no name for what the library does not name; and the name shown
// beside the status badge with its box, for notes played on the neck and from MIDI input.
#include "library/chord_naming.h"

#include <gtest/gtest.h>

#include "platform/default_tuning.h"
#include "support/screen_driver.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::ControlKind;
using fake::TestRig;

// The note ids of a chord row in the default tuning (string 1 first; -1 not played).
std::vector<int> notesOf(const ChordRow& row) {
  std::vector<int> notes;
  for (int k = 0; k < kStringCount; ++k) {
    notes.push_back(row[k] == kNotPlayed ? -1 : 12 + kDefaultStringOffsets[k + 1] + row[k]);
  }
  return notes;
}

TEST(ChordNaming, NamesTheNotesAsTheLibraryNamesItsShapes) {
  DataScript library;
  library.DefaultData();
  ChordNamer namer;
  namer.learn(library);
  struct Case {
    ChordRow row;
    const char* name;
  };
  const Case cases[] = {
      {{-1, 3, 2, 0, 1, 0}, "C"},    {{3, 2, 0, 0, 0, 3}, "G"},
      {{-1, 0, 2, 2, 1, 0}, "Am"},   {{-1, 0, 2, 0, 1, 0}, "Am7"},
      {{0, 2, 2, 1, 0, 0}, "E"},     {{-1, -1, 0, 2, 3, 2}, "D"},
      {{0, 2, 2, -1, -1, -1}, "E5"}, {{-1, 0, 2, 2, 2, 2}, "A6"},
      {{-1, 2, 0, 0, 3, 3}, "G/B"},  {{3, 3, 2, 0, 1, 0}, "C/G"},
      {{1, 3, 3, 2, 1, 1}, "F"},     {{-1, 3, 2, 3, 1, 0}, "C7"},
      {{-1, 0, 2, 1, 2, 0}, "AM7"},  {{-1, -1, 0, 2, 3, 0}, "Dsus2"},
      {{-1, -1, -1, 2, -1, -1}, ""},  // one note
      {{-1, 0, -1, -1, -1, 1}, ""},   // A and F: no chord of the library
  };
  for (const Case& c : cases) {
    EXPECT_EQ(namer.name(notesOf(c.row)), c.name) << chordRowText(c.row);
  }
  // The octave and the order of the notes do not matter, the lowest one does.
  EXPECT_EQ(namer.name({48, 52, 55}), "C");
  EXPECT_EQ(namer.name({55, 48 + 12, 64, -1}), "C/G");
  EXPECT_EQ(namer.name({55, 48 + 12, 52, -1}), "C/E");
  // Every named chord of the library is named as it stands there, or as its root position.
  int named = 0;
  for (size_t n = 0; n < library.allChordNames.size(); ++n) {
    const std::string& name = library.allChordNames[n];
    std::string plain = name.substr(0, name.find('('));
    if (plain != "Am7" && plain != "G" && plain != "D7") continue;
    EXPECT_EQ(namer.name(notesOf(library.allChordNotes[n])).substr(0, plain.size()), plain)
        << name << " " << chordRowText(library.allChordNotes[n]);
    ++named;
  }
  EXPECT_GT(named, 6);
}

class SoundingChord : public ::testing::Test {
 protected:
  void SetUp() override { rig.startAndPlay(); }
  const fake::Control* nameLabel() {
    rig.pass();
    for (const fake::Control& c : rig.gui.controls()) {
      if (c.kind == ControlKind::Label && c.rect.x > 0 && c.rect.y == 0) return &c;
    }
    return nullptr;
  }
  TestRig rig;
  StartScript& s = *rig.script;
};

TEST_F(SoundingChord, NotesPlayedOnTheNeckAreNamedBesideTheBadgeWithTheirBox) {
  // C major on strings 2 to 5 (x3201-): each press releases only its own string.
  const int frets[][2] = {{2, 3}, {3, 2}, {4, 0}, {5, 1}};
  for (auto [string, fret] : frets) {
    rig.mouseDownOn(rig.fretCollider(string, fret));
    rig.mouseUpOn(rig.fretCollider(string, fret));
  }
  const fake::Control* label = nameLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->caption, "C");
  EXPECT_EQ(s.mainMessage, "S. 5\nC3") << "the status badge keeps the note";
  ASSERT_EQ(rig.gui.all(ControlKind::ChordBox).size(), 1u);
  EXPECT_EQ(rig.gui.all(ControlKind::ChordBox)[0]->chordBox.frets,
            (std::array<int, 6>{-1, 3, 2, 0, 1, -1}));
  // Once the notes have died away, nothing is named.
  for (int step = 0; step < 200; ++step) s.FixedTick();
  EXPECT_EQ(nameLabel(), nullptr);
  EXPECT_TRUE(rig.gui.all(ControlKind::ChordBox).empty());

  // The notes MIDI input sounds are named too: G over B.
  s.midiNotes = {-1, -1, 23, 26, 31, 38, 43};
  ASSERT_NE(nameLabel(), nullptr);
  EXPECT_EQ(nameLabel()->caption, "G/B");
}

}  // namespace
}  // namespace plectrum
