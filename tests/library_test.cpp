// The built-in chord library: exact names, fixed rows, empty slots, song groups, and every row
// checked against its chord name by music theory and against what one hand can play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "library/data_script.h"

namespace plectrum {
namespace {

// ---- Expected names ----------------------------------------------------------------------

const char* const kStandardNames =
    "A Am A# A#m B Bm C Cm C# C#m D Dm D# D#m E Em F Fm F# F#m G Gm G# G#m A7";

// Groups 1..48: "group name|its chords"; a V4 group's last seven slots are spare.
const char* const kVoicingGroups = R"(
A V1|A A(2) A(5) A(9) A(12) Am Am(5) Am(7) Am(7) Am(12) A5 A5(9) A5(12) A6 A6(4) A6(7) A6(9) Am6 Am6(4) Am6(5) Am6(7) A7 A7(5) A7(7) A7(10)
A V2|AM7 AM7(4) AM7(5) AM7(9) Am7 Am7(5) Am7(7) Am7(10) A9 A9(4) A9(5) A9(7) A0 A0(2) A0(14) A+ A+(5) Asus2 Asus2(7) A7sus2 A7sus2(7) Asus4 Asus4(5) A7sus4 A7sus4(5)
A V3|A-5 A-5(8) A7b5 A7b5(4) A7b5(12) Am7b5 Am7b5(5) A7#5 A7#5(2) A7b9 A7b9(5) A7#9 A7#9(6) A7b9#5 A7b9#5(3) A7/6 A7/6(5) A9b5 A9b5(6) A9#5 A9#5(5) AM9 AM9(4) Am9 Am9(5)
A V4|A9/6 A9/6(6) Am9/6 Am9/6(5) Aadd9 Aadd9(5) A11 A11(5) Am11 Am11(10) A11+ A11+(7) A13 A13(5) A13b9 A13b9(2) A13b9b5 A13b9b5(11)
A# V1|A# A#(3) A#(6) A#(10) A#(13) A#m A#m(6) A#m(8) A#m(9) A#m(13) A#5 A#5(10) A#5(15) A#6 A#6(5) A#6(8) A#6(10) A#m6 A#m6(5) A#m6(6) A#m6(8) A#7 A#7(3) A#7(6) A#7(8)
A# V2|A#M7 A#M7(3) A#M7(5) A#M7(6) A#m7 A#m7(6) A#m7(8) A#m7(11) A#9 A#9(3) A#9(5) A#9(6) A#0 A#0(2) A#0(12) A#+ A#+(6) A#sus2 A#sus2(8) A#7sus2 A#7sus2(8) A#sus4 A#sus4(6) A#7sus4 A#7sus4(6)
A# V3|A#-5 A#-5(5) A#7b5 A#7b5(5) A#7b5(14) A#m7b5 A#m7b5(2) A#7#5 A#7#5(3) A#7b9 A#7b9(6) A#7#9 A#7#9(6) A#7b9#5 A#7b9#5(4) A#7/6 A#7/6(6) A#9b5 A#9b5(5) A#9#5 A#9#5(3) A#M9 A#M9(5) A#m9 A#m9(8)
A# V4|A#9/6 A#9/6(5) A#m9/6 A#m9/6(6) A#add9 A#add9(6) A#11 A#11(8) A#m11 A#m11(11) A#11+ A#11+(6) A#13 A#13(6) A#13b9 A#13b9(1) A#13b9b5 A#13b9b5(1)
B V1|B B(4) B(7) B(11) B(14) Bm Bm(7) Bm(9) Bm(10) Bm(14) B5 B5(4) B5(16) B6 B6(4) B6(6) B6(9) Bm6 Bm6(3) Bm6(6) Bm6(7) B7 B7(2) B7(7) B7(9)
B V2|BM7 BM7(4) BM7(6) BM7(7) Bm7 Bm7(2) Bm7(7) Bm7(9) B9 B9(4) B9(6) B9(7) B0 B0(1) B0(5) B+ B+(3) Bsus2 Bsus2(9) B7sus2 B7sus2(9) Bsus4 Bsus4(7) B7sus4 B7sus4(7)
B V3|B-5 B-5(6) B7b5 B7b5(3) B7b5(6) Bm7b5 Bm7b5(7) B7#5 B7#5(4) B7b9 B7b9(7) B7#9 B7#9(7) B7b9#5 B7b9#5(5) B7/6 B7/6(4) B9b5 B9b5(6) B9#5 B9#5(4) BM9 BM9(6) Bm9 Bm9(7)
B V4|B9/6 B9/6(6) Bm9/6 Bm9/6(5) Badd9 Badd9(7) B11 B11(7) Bm11 Bm11(7) B11+ B11+(7) B13 B13(7) B13b9 B13b9(2) B13b9b5 B13b9b5(2)
C V1|C C(3) C(5) C(8) C(15) Cm Cm(3) Cm(8) Cm(10) Cm(15) C5 C5(5) C5(17) C6 C6(5) C6(7) C6(10) Cm6 Cm6(4) Cm6(7) Cm6(11) C7 C7(3) C7(5) C7(8)
C V2|CM7 CM7(3) CM7(5) CM7(7) Cm7 Cm7(3) Cm7(8) Cm7(10) C9 C9(5) C9(7) C9(8) C0 C0(2) C0(6) C+ C+(4) Csus2 Csus2(3) C7sus2 C7sus2(3) Csus4 Csus4(3) C7sus4 C7sus4(8)
C V3|C-5 C-5(7) C7b5 C7b5(4) C7b5(8) Cm7b5 Cm7b5(4) C7#5 C7#5(5) C7b9 C7b9(2) C7#9 C7#9(8) C7b9#5 C7b9#5(6) C7/6 C7/6(5) C9b5 C9b5(7) C9#5 C9#5(5) CM9 CM9(5) Cm9 Cm9(8)
C V4|C9/6 C9/6(7) Cm9/6 Cm9/6(6) Cadd9 Cadd9(5) C11 C11(8) Cm11 Cm11(8) C11+ C11+(8) C13 C13(8) C13b9 C13b9(3) C13b9b5 C13b9b5(3)
C# V1|C# C#(4) C#(6) C#(9) C#(16) C#m C#m(4) C#m(9) C#m(11) C#m(16) C#5 C#5(6) C#5(18) C#6 C#6(6) C#6(8) C#6(11) C#m6 C#m6(5) C#m6(8) C#m6(9) C#7 C#7(4) C#7(6) C#7(9)
C# V2|C#M7 C#M7(4) C#M7(6) C#M7(8) C#m7 C#m7(4) C#m7(9) C#m7(11) C#9 C#9(6) C#9(8) C#9(9) C#0 C#0(0) C#0(7) C#+ C#+(5) C#sus2 C#sus2(11) C#7sus2 C#7sus2(11) C#sus4 C#sus4(9) C#7sus4 C#7sus4(9)
C# V3|C#-5 C#-5(3) C#7b5 C#7b5(5) C#7b5(14) C#m7b5 C#m7b5(2) C#7#5 C#7#5(2) C#7b9 C#7b9(9) C#7#9 C#7#9(9) C#7b9#5 C#7b9#5(7) C#7/6 C#7/6(6) C#9b5 C#9b5(6) C#9#5 C#9#5(6) C#M9 C#M9(4) C#m9 C#m9(9)
C# V4|C#9/6 C#9/6(8) C#m9/6 C#m9/6(7) C#add9 C#add9(6) C#11 C#11(9) C#m11 C#m11(9) C#11+ C#11+(9) C#13 C#13(9) C#13b9 C#13b9(4) C#13b9b5 C#13b9b5(4)
D V1|D D(5) D(7) D(10) D(17) Dm Dm(5) Dm(10) Dm(12) Dm(17) D5 D5(7) D5(19) D6 D6(2) D6(7) D6(9) Dm6 Dm6(3) Dm6(6) Dm6(9) D7 D7(3) D7(5) D7(7)
D V2|DM7 DM7(5) DM7(7) DM7(9) Dm7 Dm7(3) Dm7(5) Dm7(10) D9 D9(4) D9(7) D9(9) D0 D0(1) D0(8) D+ D+(6) Dsus2 Dsus2(5) D7sus2 D7sus2(5) Dsus4 Dsus4(5) D7sus4 D7sus4(5)
D V3|D-5 D-5(4) D7b5 D7b5(3) D7b5(15) Dm7b5 Dm7b5(3) D7#5 D7#5(3) D7b9 D7b9(4) D7#9 D7#9(9) D7b9#5 D7b9#5(8) D7/6 D7/6(7) D9b5 D9b5(9) D9#5 D9#5(7) DM9 DM9(5) Dm9 Dm9(3)
D V4|D9/6 D9/6(4) Dm9/6 Dm9/6(3) Dadd9 Dadd9(7) D11 D11(3) Dm11 Dm11(3) D11+ D11+(4) D13 D13(10) D13b9 D13b9(5) D13b9b5 D13b9b5(5)
D# V1|D# D#(6) D#(8) D#(11) D#(18) D#m D#m(2) D#m(6) D#m(11) D#m(18) D#5 D#5(8) D#5(20) D#6 D#6(3) D#6(8) D#6(10) D#m6 D#m6(4) D#m6(7) D#m6(10) D#7 D#7(4) D#7(6) D#7(8)
D# V2|D#M7 D#M7(6) D#M7(8) D#M7(10) D#m7 D#m7(4) D#m7(6) D#m7(11) D#9 D#9(1) D#9(5) D#9(8) D#0 D#0(2) D#0(14) D#+ D#+(3) D#sus2 D#sus2(6) D#7sus2 D#7sus2(6) D#sus4 D#sus4(11) D#7sus4 D#7sus4(11)
D# V3|D#-5 D#-5(5) D#7b5 D#7b5(4) D#7b5(16) D#m7b5 D#m7b5(4) D#7#5 D#7#5(4) D#7b9 D#7b9(5) D#7#9 D#7#9(10) D#7b9#5 D#7b9#5(5) D#7/6 D#7/6(6) D#9b5 D#9b5(6) D#9#5 D#9#5(5) D#M9 D#M9(6) D#m9 D#m9(4)
D# V4|D#9/6 D#9/6(5) D#m9/6 D#m9/6(9) D#add9 D#add9(8) D#11 D#11(4) D#m11 D#m11(11) D#11+ D#11+(5) D#13 D#13(11) D#13b9 D#13b9(6) D#13b9b5 D#13b9b5(6)
E V1|E E(4) E(7) E(9) E(12) Em Em(2) Em(3) Em(7) Em(12) E5 E5(4) E5(12) E6 E6(2) E6(4) E6(9) Em6 Em6(2) Em6(5) Em6(8) E7 E7(2) E7(4) E7(7)
E V2|EM7 EM7(4) EM7(7) EM7(9) Em7 Em7(3) Em7(5) Em7(7) E9 E9(2) E9(6) E9(9) E0 E0(2) E0(12) E+ E+(4) Esus2 Esus2(7) E7sus2 E7sus2(7) Esus4 Esus4(7) E7sus4 E7sus4(7)
E V3|E-5 E-5(6) E7b5 E7b5(5) E7b5(14) Em7b5 Em7b5(2) E7#5 E7#5(5) E7b9 E7b9(6) E7#9 E7#9(11) E7b9#5 E7b9#5(6) E7/6 E7/6(7) E9b5 E9b5(6) E9#5 E9#5(6) EM9 EM9(4) Em9 Em9(5)
E V4|E9/6 E9/6(6) Em9/6 Em9/6(5) Eadd9 Eadd9(4) E11 E11(5) Em11 Em11(5) E11+ E11+(6) E13 E13(6) E13b9 E13b9(6) E13b9b5 E13b9b5(6)
F V1|F F(5) F(8) F(10) F(13) Fm Fm(3) Fm(4) Fm(8) Fm(13) F5 F5(10) F5(17) F6 F6(3) F6(5) F6(10) Fm6 Fm6(1) Fm6(3) Fm6(6) F7 F7(3) F7(6) F7(8)
F V2|FM7 FM7(5) FM7(8) FM7(10) Fm7 Fm7(3) Fm7(6) Fm7(8) F9 F9(1) F9(3) F9(7) F0 F0(1) F0(13) F+ F+(5) Fsus2 Fsus2(3) F7sus2 F7sus2(8) Fsus4 Fsus4(8) F7sus4 F7sus4(8)
F V3|F-5 F-5(4) F7b5 F7b5(3) F7b5(15) Fm7b5 Fm7b5(1) F7#5 F7#5(6) F7b9 F7b9(2) F7#9 F7#9(2) F7b9#5 F7b9#5(7) F7/6 F7/6(8) F9b5 F9b5(2) F9#5 F9#5(7) FM9 FM9(8) Fm9 Fm9(3)
F V4|F9/6 F9/6(2) Fm9/6 Fm9/6(6) Fadd9 Fadd9(5) F11 F11(3) Fm11 Fm11(6) F11+ F11+(3) F13 F13(7) F13b9 F13b9(8) F13b9b5 F13b9b5(8)
F# V1|F# F#(6) F#(9) F#(11) F#(14) F#m F#m(4) F#m(5) F#m(9) F#m(14) F#5 F#5(11) F#5(18) F#6 F#6(4) F#6(6) F#6(11) F#m6 F#m6(2) F#m6(4) F#m6(7) F#7 F#7(2) F#7(4) F#7(7)
F# V2|F#M7 F#M7(2) F#M7(6) F#M7(9) F#m7 F#m7(4) F#m7(7) F#m7(9) F#9 F#9(2) F#9(4) F#9(8) F#0 F#0(2) F#0(14) F#+ F#+(6) F#sus2 F#sus2(9) F#7sus2 F#7sus2(9) F#sus4 F#sus4(9) F#7sus4 F#7sus4(9)
F# V3|F#-5 F#-5(5) F#7b5 F#7b5(4) F#7b5(13) F#m7b5 F#m7b5(2) F#7#5 F#7#5(2) F#7b9 F#7b9(2) F#7#9 F#7#9(2) F#7b9#5 F#7b9#5(3) F#7/6 F#7/6(7) F#9b5 F#9b5(3) F#9#5 F#9#5(8) F#M9 F#M9(4) F#m9 F#m9(4)
F# V4|F#9/6 F#9/6(3) F#m9/6 F#m9/6(4) F#add9 F#add9(6) F#11 F#11(4) F#m11 F#m11(7) F#11+ F#11+(4) F#13 F#13(8) F#13b9 F#13b9(9) F#13b9b5 F#13b9b5(9)
G V1|G G(3) G(7) G(10) G(15) Gm Gm(5) Gm(6) Gm(10) Gm(15) G5 G5(7) G5(12) G6 G6(3) G6(5) G6(7) Gm6 Gm6(2) Gm6(3) Gm6(5) G7 G7(3) G7(5) G7(8)
G V2|GM7 GM7(2) GM7(3) GM7(7) Gm7 Gm7(5) Gm7(8) Gm7(10) G9 G9(2) G9(3) G9(5) G0 G0(2) G0(14) G+ G+(3) Gsus2 Gsus2(5) G7sus2 G7sus2(5) Gsus4 Gsus4(3) G7sus4 G7sus4(3)
G V3|G-5 G-5(6) G7b5 G7b5(5) G7b5(14) Gm7b5 Gm7b5(3) G7#5 G7#5(3) G7b9 G7b9(3) G7#9 G7#9(4) G7b9#5 G7b9#5(4) G7/6 G7/6(3) G9b5 G9b5(4) G9#5 G9#5(9) GM9 GM9(5) Gm9 Gm9(5)
G V4|G9/6 G9/6(7) Gm9/6 Gm9/6(6) Gadd9 Gadd9(5) G11 G11(8) Gm11 Gm11(8) G11+ G11+(8) G13 G13(8) G13b9 G13b9(3) G13b9b5 G13b9b5(3)
G# V1|G# G#(4) G#(8) G#(11) G#(16) G#m G#m(6) G#m(7) G#m(11) G#m(16) G#5 G#5(8) G#5(13) G#6 G#6(3) G#6(6) G#6(8) G#m6 G#m6(3) G#m6(4) G#m6(6) G#7 G#7(4) G#7(6) G#7(9)
G# V2|G#M7 G#M7(3) G#M7(4) G#M7(8) G#m7 G#m7(4) G#m7(6) G#m7(9) G#9 G#9(3) G#9(4) G#9(6) G#0 G#0(1) G#0(13) G#+ G#+(4) G#sus2 G#sus2(11) G#7sus2 G#7sus2(11) G#sus4 G#sus4(11) G#7sus4 G#7sus4(11)
G# V3|G#-5 G#-5(7) G#7b5 G#7b5(6) G#7b5(12) G#m7b5 G#m7b5(3) G#7#5 G#7#5(4) G#7b9 G#7b9(5) G#7#9 G#7#9(5) G#7b9#5 G#7b9#5(5) G#7/6 G#7/6(4) G#9b5 G#9b5(5) G#9#5 G#9#5(10) G#M9 G#M9(6) G#m9 G#m9(6)
G# V4|G#9/6 G#9/6(5) G#m9/6 G#m9/6(4) G#add9 G#add9(4) G#11 G#11(6) G#m11 G#m11(9) G#11+ G#11+(6) G#13 G#13(10) G#13b9 G#13b9(11) G#13b9b5 G#13b9b5(11)
)";

// One group of 25 slots as the library should hold it. The group number is not stored: it is the
// position in the vector that expectedGroups builds. An empty name makes the name test skip the
// whole group.
struct ExpectedGroup {
  std::string name;
  std::vector<std::string> chords;  // empty: not checked by name (the song groups)
};

// Splits at any run of whitespace, so extra spaces give no empty words and an empty text gives an
// empty vector. The quality table relies on that where a quality has no optional degrees.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Builds the 100 groups in library order, because the name test compares by position: Standard is
// 0, the voicing groups are 1 to 48 (12 roots with four groups each), 49 is empty, 50 to 55 are
// the songs, and 56 to 99 are empty.
std::vector<ExpectedGroup> expectedGroups() {
  std::vector<ExpectedGroup> groups{{"Standard", words(kStandardNames)}};
  std::istringstream lines(kVoicingGroups);
  for (std::string line; std::getline(lines, line);) {
    // The raw string starts with a line break right after its opening parenthesis, so the first
    // line read is empty and must not become a group.
    if (line.empty()) continue;
    std::size_t bar = line.find('|');
    ExpectedGroup g{line.substr(0, bar), words(line.substr(bar + 1))};
    // Pads a short line to the 25 slots of a group. A V4 line lists 18 chords, so slots 18 to 24
    // become "---"; the other lines already have 25 and are unchanged.
    g.chords.resize(25, "---");
    groups.push_back(g);
  }
  const ExpectedGroup empty{"Empty", std::vector<std::string>(25, "-")};
  groups.push_back(empty);
  // Song groups get a blank name but still take their six places, otherwise the empty groups after
  // them would move down to the wrong numbers.
  for (int i = 50; i < 56; ++i) groups.push_back({"", {}});
  while (groups.size() < 100) groups.push_back(empty);
  return groups;
}

// ---- Music theory ------------------------------------------------------------------------

// Chord degrees by name ("b3", "#11", "bb7"), each a semitone count above the root.
int semitones(const std::string& degree) {
  // Degrees 9, 11 and 13 lie an octave above 2, 4 and 6. A degree that is not listed, such as 8,
  // makes at() throw instead of giving a wrong tone.
  static const std::map<int, int> kMajorScale{{1, 0}, {2, 2},  {3, 4},  {4, 5},   {5, 7},
                                              {6, 9}, {7, 11}, {9, 14}, {11, 17}, {13, 21}};
  int shift = 0;
  std::size_t i = 0;
  // Each leading sign moves the degree by one semitone and i stops at the first digit, so "bb7"
  // gives a shift of -2 and leaves "7" for stoi.
  for (; degree[i] == 'b' || degree[i] == '#'; ++i) shift += degree[i] == 'b' ? -1 : 1;
  // Adding 24 keeps the sum positive before the remainder is taken, and the remainder folds the
  // degree into one octave. "bb7" gives 11 - 2 + 24 = 33, so 9; "#11" gives 17 + 1 + 24 = 42, so
  // 6.
  return (kMajorScale.at(std::stoi(degree.substr(i))) + shift + 24) % 12;
}

// What each quality must sound, and what it may add. "1" among the optional degrees lets a
// voicing drop the root, as guitarists do in ninth, eleventh and thirteenth chords.
struct QualityDegrees {
  // The suffix is compared with what is left of a chord name once root, slash bass and position
  // are removed; the empty suffix is therefore the plain major chord.
  const char* suffix;
  // Degrees separated by spaces. A missing "must" tone is a fault, while a "may" tone can be
  // present or absent; a tone in neither list is a fault unless it is the slash bass.
  const char* must;
  const char* may;
};

// Suffixes have to be unique, since parseChord compares whole strings and would keep the last of
// two equal entries. Table order is otherwise free: "m7" cannot match "m7b5" by its beginning.
const QualityDegrees kQualities[] = {
    {"", "1 3", "5"},
    {"m", "1 b3", "5"},
    {"5", "1 5", ""},
    {"6", "1 3 6", "5"},
    {"m6", "1 b3 6", "5"},
    {"7", "1 3 b7", "5"},
    {"M7", "1 3 7", "5"},
    {"m7", "1 b3 b7", "5"},
    {"9", "3 b7 9", "1 5"},
    {"0", "1 b3 b5", "bb7"},  // diminished triad, with or without its diminished seventh
    {"+", "1 3 #5", ""},
    {"sus2", "1 2", "5"},
    {"7sus2", "1 2 b7", "5"},
    {"sus4", "1 4", "5"},
    {"7sus4", "1 4 b7", "5"},
    {"-5", "1 3 b5", ""},
    {"7b5", "1 3 b5 b7", ""},
    {"m7b5", "1 b3 b5 b7", ""},
    {"7#5", "1 3 #5 b7", ""},
    {"7b9", "3 b7 b9", "1 5"},
    {"7#9", "3 b7 #9", "1 5"},
    {"7b9#5", "3 #5 b7 b9", "1"},
    {"7/6", "3 6 b7", "1 5"},  // a thirteenth without its ninth
    {"9b5", "3 b5 b7 9", "1"},
    {"9#5", "3 #5 b7 9", "1"},
    {"M9", "3 7 9", "1 5"},
    {"m9", "b3 b7 9", "1 5"},
    {"9/6", "3 6 9", "1 5"},
    {"m9/6", "b3 6 9", "1 5"},
    {"add9", "1 3 9", "5"},
    {"11", "3 11 b7", "1 5 9"},
    {"m11", "b3 11 b7", "1 5 9"},
    {"11+", "3 #11 b7", "1 5 9"},
    {"13", "3 b7 13", "1 5 9"},
    {"13b9", "3 b7 b9 13", "1 5"},
    {"13b9b5", "3 b5 b7 b9 13", "1"},
};

// The index here is also the index into a ChordRow, so element 0 of a row is the low E string and
// element 5 the high E string.
const int kOpenMidi[6] = {40, 45, 50, 55, 59, 64};  // low E, A, D, G, B, high E
// The order follows MIDI note numbers modulo 12, where C is 0; the A string's 45 gives 9, which is
// "A" here. Only sharps are listed, so a flat spelling is not recognised as a note.
const char* const kNoteNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                    "F#", "G",  "G#", "A",  "A#", "B"};

// Returns 12, one past the last pitch class, when the text is not a note name. parseChord uses
// that value to tell a slash bass from a slash inside a quality.
int pitchClass(const std::string& note) {
  return static_cast<int>(std::find(kNoteNames, kNoteNames + 12, note) - kNoteNames);
}

// A chord name turned into tones that can be compared with a row. All tones are pitch classes from
// 0 to 11, so the octave in which a string sounds one does not matter.
struct ParsedChord {
  int root = 0;
  std::set<int> must, may;  // pitch classes
  // Both stay empty when the name does not give them, which differs from 0: a bass of 0 is the
  // note C, and "C#0(0)" has position 0.
  std::optional<int> position, bass;
};

// "C#m7b5(2)", "Dm7/C", "A9/6(6)": root, quality, optional position, optional slash bass.
std::optional<ParsedChord> parseChord(std::string name) {
  // This rejects "-" and "Intro" at once. Words such as "End" and "Cheers" begin with a valid root
  // letter and are rejected later, because "nd" and "heers" are not qualities.
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  ParsedChord c;
  const std::size_t rootLength = name.size() > 1 && name[1] == '#' ? 2 : 1;
  c.root = pitchClass(name.substr(0, rootLength));
  name.erase(0, rootLength);
  const std::size_t slash = name.rfind('/');
  // Only a note name after the last slash is a bass. "Dm7/C" gets bass 0 and leaves "m7", whereas
  // in "A9/6(6)" the text "6(6)" is no note, so the slash stays as part of the quality "9/6".
  if (slash != std::string::npos && pitchClass(name.substr(slash + 1)) < 12) {
    c.bass = pitchClass(name.substr(slash + 1));
    name.erase(slash);
  }
  const std::size_t open = name.rfind('(');
  if (open != std::string::npos && name.back() == ')') {
    // stoi stops at the closing parenthesis, so "6)" gives 6. Cutting the name at the opening one
    // then leaves "9/6" from "9/6(6)", ready for the suffix comparison.
    c.position = std::stoi(name.substr(open + 1));
    name.erase(open);
  }
  const QualityDegrees* q = nullptr;
  for (const QualityDegrees& candidate : kQualities)
    if (name == candidate.suffix) q = &candidate;
  // An unknown quality gives no chord at all rather than a partly filled one, so the tests can
  // report the name itself.
  if (q == nullptr) return std::nullopt;
  // Degrees are counted from the root and wrapped at 12. For "A7" the root is 9, and "1 3 b7" adds
  // 0, 4 and 10, giving 9, 1 and 7: A, C# and G.
  for (const std::string& d : words(q->must)) c.must.insert((c.root + semitones(d)) % 12);
  for (const std::string& d : words(q->may)) c.may.insert((c.root + semitones(d)) % 12);
  return c;
}

// Why the row does not sound the chord, or "" when it does.
std::string soundFault(const ChordRow& row, const ParsedChord& c) {
  std::set<int> heard;
  std::optional<int> lowest;
  for (int s = 0; s < 6; ++s) {
    // A negative fret is a muted string and adds no tone; 0 is an open string and does sound.
    if (row[s] < 0) continue;
    // Each fret raises the open string by a semitone. The row of "A", -1 0 2 2 2 0, gives pitch
    // classes 9, 4, 9, 1 and 4, which are the root, fifth and third of A major.
    int pc = (kOpenMidi[s] + row[s]) % 12;
    // The bass is the first string that sounds, counted from the low E side; pitches of different
    // strings are not compared.
    if (!lowest) lowest = pc;
    heard.insert(pc);
    // The slash note may lie outside the chord. Without a slash, c.bass is empty and differs from
    // any pc, so the last condition then excuses nothing.
    if (!c.must.count(pc) && !c.may.count(pc) && pc != c.bass)
      return std::string("sounds ") + kNoteNames[pc] + ", not a chord tone";
  }
  // Catches a row made up only of allowed tones that still misses one the name requires. Where "1"
  // is among the optional degrees, a missing root passes.
  for (int pc : c.must)
    if (!heard.count(pc)) return std::string("lacks ") + kNoteNames[pc];
  if (c.bass && lowest != c.bass) return "the bass is not the slash note";
  return "";
}

// ---- One hand on the neck ----------------------------------------------------------------

// Fingers a guitarist's hand needs for the row. Only the index finger bars: lying across the
// strings at the lowest fretted fret, it lets other fingers press strings under it higher up,
// but no open string may ring under it. Every other finger presses one fret, on one string or
// flat across neighbouring strings at that fret.
int fingersNeeded(const ChordRow& row) {
  // 99 lies above any fret that handFault lets through, so it still being there after the loop
  // means that no string is fretted and no finger is needed.
  int low = 99;
  for (int f : row) {
    if (f > 0) low = std::min(low, f);
  }
  if (low == 99) return 0;
  // The fingers besides a bar over strings from..to (none when from > to).
  auto besidesTheBar = [&](int from, int to) {
    // Only strings at the bar's own fret count as held by it. A string inside the span that is
    // fretted higher still needs another finger.
    auto barred = [&](int s) { return s >= from && s <= to && row[s] == low; };
    int count = 0;
    for (int s = 0; s < 6; ++s) {
      if (row[s] <= 0 || barred(s)) continue;
      // Neighbouring strings at one fret share a finger, so 2 2 2 counts once. A string just
      // outside the bar cannot borrow it: when the string below is barred, the same fret costs a
      // new finger.
      bool sameFingerAsBelow = s > 0 && row[s - 1] == row[s] && !barred(s - 1);
      if (!sameFingerAsBelow) ++count;
    }
    return count;
  };
  // The range 1 to 0 is empty, so this first count uses no bar and treats the lowest fret like the
  // others. It stays the answer when no bar does better.
  int fewest = besidesTheBar(1, 0);
  for (int from = 0; from < 6; ++from) {
    for (int to = from + 1; to < 6; ++to) {
      // A bar has to end on strings at the lowest fret. Every such pair is tried, not just the
      // widest, because a shorter bar may avoid an open string.
      if (row[from] != low || row[to] != low) continue;
      bool openUnderTheBar = false;
      // Only 0 rules the bar out; a muted string, -1, may lie under it. In 2 2 0 2 2 2 the spans
      // across the third string are rejected, but a short bar on either side leaves one more
      // finger, so the result is 2.
      for (int s = from; s <= to; ++s) openUnderTheBar = openUnderTheBar || row[s] == 0;
      // The bar itself costs one finger. For F, 1 3 3 2 1 1, no bar needs four fingers, while a
      // bar over all six strings leaves one for the two 3s and one for the 2, so three in total.
      if (!openUnderTheBar) fewest = std::min(fewest, 1 + besidesTheBar(from, to));
    }
  }
  return fewest;
}

// The hand rule on shapes a guitarist knows: held ones, and the ones that need a second bar,
// a bar over an open string, or five fingers.
TEST(OneHand, FingersOfKnownShapes) {
  // These rows check the counting itself, since the playability test further down relies on
  // fingersNeeded and could not tell a wrong count from a wrong row.
  struct Case {
    ChordRow row;
    int fingers;
  } cases[] = {
      {{1, 3, 3, 2, 1, 1}, 3},      // F, the index across all six strings
      {{2, 4, 2, 3, 2, 2}, 3},      // F#7 barre
      {{-1, 0, 2, 2, 2, 0}, 1},     // A, one finger flat across three strings
      {{-1, 2, 1, 2, 3, -1}, 4},    // B7#9
      {{2, 1, 2, 3, 2, 0}, 5},      // a bar at fret 2 cannot lie over the 1
      {{-1, 5, 4, 5, 7, 5}, 5},     // nor a bar at 5 over the 4
      {{4, 5, 4, 4, 3, 4}, 5},      // nor a bar at 4 over the 3
      {{2, 2, 2, 2, 2, 0}, 1},      // the bar stops short of the open string
      {{2, 2, 0, 2, 2, 2}, 2},      // an open string under a bar: two short ones instead
      {{-1, -1, 9, 10, 9, 10}, 3},  // the four-string diminished shape
      {{-1, -1, -1, -1, -1, -1}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fingersNeeded(c.row), c.fingers) << testing::PrintToString(c.row);
}

// Why one hand cannot hold the row where its name puts it, or "" when it can.
std::string handFault(const ChordRow& row, std::optional<int> position) {
  int sounding = 0, low = 99, high = 0;
  for (int f : row) {
    // -1 means muted and is the lowest value allowed. This check also keeps the 99 used as a
    // starting value above every real fret.
    if (f < -1 || f > 23) return "fret out of range";
    sounding += f >= 0;
    // Only fretted strings set the limits. An open string needs no reach, so it must not pull low
    // down to 0 and make the shape look wide.
    if (f > 0) low = std::min(low, f), high = std::max(high, f);
  }
  if (sounding < 3) return "fewer than three strings";
  // A difference of 4 covers five frets and still passes. "A5(12)" runs from fret 12 to fret 17, a
  // difference of 5, and is refused.
  if (high > 0 && high - low > 4) return "wider than five frets";
  if (fingersNeeded(row) > 4) return "more than four fingers";
  // Without a position the chord sits in the first frets; otherwise within two of it.
  int from = position ? std::max(1, *position - 2) : 1, to = position ? *position + 2 : 4;
  // With all sounding strings open, low is still 99 and cannot be compared. Such a row fits a
  // plain name, but not one that promises a position.
  if (high == 0) return position ? "no fretted note at the position" : "";
  // Only the lowest fret is compared, so the shape may reach higher. "A(9)" accepts 7 to 11 and
  // "A(2)" accepts 1 to 4, because the lower limit does not go below fret 1.
  if (low < from || low > to) return "lowest fret " + std::to_string(low) + " off the position";
  return "";
}

// ---- The data ----------------------------------------------------------------------------

struct FixedRow {
  // The slot number across the whole library, group times 25 plus place in the group: 25 is the
  // first slot of group 1, and 1225 is the first slot of group 49.
  int index;
  const char* name;
  ChordRow row;
};

// Rows are found by index because names repeat with different fingerings: "A7" stands at 24 and
// 46, and "Am(7)" at 32 and 33. An entry here also moves its slot from the per-row playability
// check to the exact list of faults.
const FixedRow kFixedRows[] = {
    {0, "A", {-1, 0, 2, 2, 2, 0}},
    {1, "Am", {-1, 0, 2, 2, 1, 0}},
    {2, "A#", {-1, 1, 3, 3, 3, 1}},
    {3, "A#m", {-1, 1, 3, 3, 2, 1}},
    {4, "B", {-1, 2, 4, 4, 4, 2}},
    {5, "Bm", {-1, 2, 4, 4, 3, 2}},
    {6, "C", {-1, 3, 2, 0, 1, 0}},
    {7, "Cm", {-1, 3, 5, 5, 4, 3}},
    {10, "D", {-1, -1, 0, 2, 3, 2}},
    {11, "Dm", {-1, -1, 0, 2, 3, 1}},
    {12, "D#", {-1, -1, 1, 3, 4, 3}},
    {13, "D#m", {-1, -1, 1, 3, 4, 2}},
    {14, "E", {0, 2, 2, 1, 0, 0}},
    {15, "Em", {0, 2, 2, 0, 0, 0}},
    {16, "F", {1, 3, 3, 2, 1, 1}},
    {17, "Fm", {1, 3, 3, 1, 1, 1}},
    {18, "F#", {2, 4, 4, 3, 2, 2}},
    {19, "F#m", {2, 4, 4, 2, 2, 2}},
    {20, "G", {3, 2, 0, 0, 0, 3}},
    {21, "Gm", {3, 5, 5, 3, 3, 3}},
    {22, "G#", {4, 6, 6, 5, 4, 4}},
    {23, "G#m", {4, 6, 6, 4, 4, 4}},
    {24, "A7", {-1, 0, 2, 2, 2, 3}},
    {25, "A", {-1, 0, 2, 2, 2, 0}},
    {26, "A(2)", {5, 4, 2, 2, 2, 5}},
    {27, "A(5)", {5, 7, 7, 6, 5, 5}},
    {28, "A(9)", {9, 12, 11, 9, 10, 9}},
    {29, "A(12)", {-1, 12, 14, 14, 14, 12}},
    {30, "Am", {-1, 0, 2, 2, 1, 0}},
    {31, "Am(5)", {5, 7, 7, 5, 5, 5}},
    {32, "Am(7)", {-1, 7, 7, 9, 10, 8}},
    {33, "Am(7)", {-1, 7, 10, 9, 10, 8}},
    {34, "Am(12)", {-1, 12, 14, 14, 13, 12}},
    {35, "A5", {-1, 0, 2, 2, 5, 5}},
    {36, "A5(9)", {-1, -1, -1, 9, 10, 12}},
    {37, "A5(12)", {-1, 12, 14, 14, 17, 17}},
    {38, "A6", {-1, 0, 2, 2, 2, 2}},
    {39, "A6(4)", {-1, 4, 4, 6, 5, 5}},
    {40, "A6(7)", {-1, 7, 7, 9, 7, 9}},
    {41, "A6(9)", {-1, 9, 11, 9, 10, 12}},
    {42, "Am6", {-1, 0, 2, 2, 1, 2}},
    {43, "Am6(4)", {-1, 0, 4, 5, 5, 5}},
    {44, "Am6(5)", {5, 7, 7, 5, 7, 5}},
    {45, "Am6(7)", {-1, 7, 7, 9, 7, 8}},
    {46, "A7", {-1, 0, 2, 0, 2, 0}},
    {47, "A7(5)", {5, 7, 5, 6, 8, 5}},
    {48, "A7(7)", {-1, 7, 7, 9, 8, 9}},
    {49, "A7(10)", {-1, -1, 11, 12, 10, 12}},
    {50, "AM7", {-1, 0, 2, 1, 2, 0}},
    {54, "Am7", {-1, 0, 2, 0, 1, 0}},
    {62, "A0", {2, 0, 1, 2, 1, 2}},
    {65, "A+", {1, 0, 3, 2, 2, 1}},
    {71, "Asus4", {-1, 0, 0, 2, 3, 0}},
    {75, "A-5", {-1, -1, 7, 6, 4, 5}},
    {80, "Am7b5", {-1, 0, 1, 2, 1, 3}},
    {100, "A9/6", {5, 4, 4, 4, 5, 5}},
    {104, "Aadd9", {5, 2, 2, 2, 2, 5}},
    {117, "A13b9b5(11)", {11, 13, 11, 12, 14, 14}},
    {118, "---", {-1, -1, -1, -1, -1, -1}},
    {1225, "-", {-1, -1, -1, -1, -1, -1}},
};

// Tells the playability test whether a row's fault is collected for the list of known exceptions
// or fails on the spot.
bool isFixed(int index) {
  return std::any_of(std::begin(kFixedRows), std::end(kFixedRows),
                     [index](const FixedRow& f) { return f.index == index; });
}

// Matched as whole slot texts, and only in the song groups. "P. 2" alone is a mark, but "P. 2 Am"
// would be a chord with a mark in front.
const std::set<std::string> kSectionMarks{"Intro",   "Part 1", "Part 2", "Part 3", "x2",
                                          "P. 1 x2", "P. 2",   "...",    "End",    "Cheers"};

// A song slot's chord, without a section mark written in front of it ("P. 1 Am" plays Am).
std::string withoutMark(const std::string& slot) {
  // rfind with start 0 can match only at the beginning, so this is a prefix test: "I. Am" becomes
  // "Am".
  if (slot.rfind("I. ", 0) == 0) return slot.substr(3);
  // Position 3 is where the digits start after "P. ". For a slot shorter than that, the size check
  // in the loop stops before any character is read.
  std::size_t end = 3;
  while (end < slot.size() && std::isdigit(static_cast<unsigned char>(slot[end]))) ++end;
  // Needs at least one digit and something after it. "P. 1 Am" ends its digits at 4, finds a space
  // there and gives "Am"; "P. 2" has nothing left and comes back unchanged. The mark "P. 1 x2"
  // would become "x2", so callers test for whole marks before they parse the result.
  const bool partMark = slot.rfind("P. ", 0) == 0 && end > 3 && end < slot.size();
  return partMark && slot[end] == ' ' ? slot.substr(end + 1) : slot;
}

// Group numbers 50 to 55, the same range that expectedGroups leaves unnamed.
bool isSongGroup(int group) {
  return group >= 50 && group < 56;
}

// Decides which slots the theory and hand checks skip. Section marks count only inside song
// groups, so a mark that turned up in a voicing group would go to the chord parser and fail there.
bool isSilentSlot(int index, const std::string& name) {
  return name == "-" || name == "---" || (isSongGroup(index / 25) && kSectionMarks.count(name));
}

const ChordRow kSilent{-1, -1, -1, -1, -1, -1};

// Googletest builds a new fixture for each test, so edits that one test makes to the tables do not
// reach the next.
class BuiltInLibrary : public ::testing::Test {
 protected:
  void SetUp() override { data.DefaultData(); }
  DataScript data;
};

TEST_F(BuiltInLibrary, NamesAreExactlyTheBuiltInLists) {
  const std::vector<ExpectedGroup> groups = expectedGroups();
  // The sizes are asserted first because the loops below index up to these limits; a short table
  // then ends the test here instead of being read past its end.
  ASSERT_EQ(data.allGroupNames.size(), 100u);
  ASSERT_EQ(data.allChordNames.size(), 2500u);
  ASSERT_EQ(data.allChordNotes.size(), 2500u);
  for (int g = 0; g < 100; ++g) {
    if (groups[g].name.empty()) continue;
    EXPECT_EQ(data.allGroupNames[g], groups[g].name) << "group " << g;
    for (int slot = 0; slot < 25; ++slot)
      EXPECT_EQ(data.allChordNames[g * 25 + slot], groups[g].chords[slot]) << g << "/" << slot;
  }
  // Index 480 is group 19, slot 5, the sixth name in "C# V3". A literal index checks the numbering
  // without going through expectedGroups.
  EXPECT_EQ(data.allChordNames[480], "C#m7b5");
}

// Compares names as well as frets, so a row that has slipped to a neighbouring slot is reported
// even if its frets happen to agree.
TEST_F(BuiltInLibrary, FixedRowsAreExact) {
  for (const FixedRow& f : kFixedRows) {
    EXPECT_EQ(data.allChordNames[f.index], f.name) << f.index;
    EXPECT_EQ(data.allChordNotes[f.index], f.row) << f.index << " " << f.name;
  }
}

TEST_F(BuiltInLibrary, SpareSlotsAndEmptyGroupsAreSilent) {
  for (int g = 0; g < 100; ++g) {
    for (int slot = 0; slot < 25; ++slot) {
      const int i = g * 25 + slot;
      const std::string& name = data.allChordNames[i];
      // The name decides which slots must be silent, so this loop covers the spare V4 slots and
      // the marks within songs as well as the empty groups.
      if (isSilentSlot(i, name)) {
        EXPECT_EQ(data.allChordNotes[i], kSilent) << i << " " << name;
      }
    }
  }
  // These two ranges, group 49 and groups 56 to 99, are checked by index alone, so they must be
  // silent even if a slot there had a chord name.
  for (int i = 1225; i < 1250; ++i) EXPECT_EQ(data.allChordNotes[i], kSilent) << i;
  for (int i = 1400; i < 2500; ++i) EXPECT_EQ(data.allChordNotes[i], kSilent) << i;
}

// Every chord slot, fixed or chosen, sounds the tones of its name.
TEST_F(BuiltInLibrary, EveryRowSoundsItsName) {
  int checked = 0;
  for (int i = 0; i < 2500; ++i) {
    const std::string& name = data.allChordNames[i];
    if (isSilentSlot(i, name)) continue;
    const std::optional<ParsedChord> chord = parseChord(withoutMark(name));
    // A fatal check, because the next line dereferences the optional.
    ASSERT_TRUE(chord) << i << " " << name << " is not a chord name";
    EXPECT_EQ(soundFault(data.allChordNotes[i], *chord), "") << i << " " << name;
    ++checked;
  }
  // Guards against a loop that skips too much. Standard has 25 chords and each of the 12 roots has
  // 3 x 25 + 18 = 93, making 1141; the comparison is strict, so at least one song chord must have
  // been checked too.
  EXPECT_GT(checked, 25 + 12 * 93);  // Standard, the voicing groups and the songs' chords
}

// One hand holds every chosen row where its name puts it. The fixed rows that break these rules
// are the ones listed here.
TEST_F(BuiltInLibrary, EveryRowIsPlayableAtItsPosition) {
  std::map<int, std::string> fixedFaults;
  for (int i = 0; i < 2500; ++i) {
    const std::string& name = data.allChordNames[i];
    if (isSilentSlot(i, name)) continue;
    // Song chords carry no position, so they are held to the first frets: the lowest fretted note
    // has to be at fret 4 or below.
    const std::string fault =
        handFault(data.allChordNotes[i], parseChord(withoutMark(name))->position);
    if (isFixed(i)) {
      if (!fault.empty()) fixedFaults[i] = fault;
    } else {
      EXPECT_EQ(fault, "") << i << " " << name;
    }
  }
  // The whole map is compared, so the test also fails if a listed row stops breaking the rule. Row
  // 33, -1 7 10 9 10 8, has no two neighbouring strings at one fret and needs five fingers; row 37
  // spans frets 12 to 17.
  EXPECT_EQ(fixedFaults, (std::map<int, std::string>{{33, "more than four fingers"},
                                                     {37, "wider than five frets"}}));
}

// Six songs, each "title - artist", all 25 slots used, marks silent, ending on "End" (two of
// them with "Cheers" after it); one of them writes its marks in front of the chord names.
TEST_F(BuiltInLibrary, SongGroupsHoldWholeSongs) {
  int cheers = 0, marksInFront = 0;
  for (int g = 50; g < 56; ++g) {
    SCOPED_TRACE(data.allGroupNames[g]);
    const std::string& title = data.allGroupNames[g];
    const std::size_t dash = title.find(" - ");
    // Requires text on both sides of the separator: dash > 0 leaves room for a title, and dash + 3
    // is where the artist must begin.
    EXPECT_TRUE(dash != std::string::npos && dash > 0 && dash + 3 < title.size());
    // Points at the song's first slot, so the indices below run from 0 to 24 within the group.
    const std::string* slots = &data.allChordNames[g * 25];
    const bool cheersLast = slots[24] == "Cheers";
    cheers += cheersLast;
    // "End" moves one slot forward when "Cheers" takes the last one.
    EXPECT_EQ(slots[cheersLast ? 23 : 24], "End");
    int chords = 0, marks = 0, marked = 0;
    for (int slot = 0; slot < 25; ++slot) {
      const std::string& name = slots[slot];
      const ChordRow& row = data.allChordNotes[g * 25 + slot];
      // Whole marks are handled before withoutMark is called, which would otherwise cut "P. 1 x2"
      // down to "x2" and count it as a marked chord.
      if (kSectionMarks.count(name)) {
        ++marks;
        EXPECT_EQ(row, kSilent) << name;
        continue;
      }
      ++chords;
      // Counts the chords that had a mark in front: the text changes only when withoutMark has
      // removed one.
      marked += withoutMark(name) != name;
      const std::optional<ParsedChord> chord = parseChord(withoutMark(name));
      ASSERT_TRUE(chord) << name;
      EXPECT_FALSE(chord->position) << name << ": songs use plain chord names";
      EXPECT_NE(row, kSilent) << name;
    }
    EXPECT_GT(chords, 10);
    EXPECT_GE(marks, 1);
    marksInFront += marked > 0;
    if (marked > 0) {
      // "End" is itself a mark and was required above, so a count of 1 leaves room for no other:
      // this song has neither separate section slots nor "Cheers".
      EXPECT_EQ(marks, 1) << "marks are written in front of the chords";
    }
  }
  EXPECT_EQ(cheers, 2);
  EXPECT_EQ(marksInFront, 1);
}

// Start alone must not fill the tables; they get their contents only when DefaultData is called.
TEST(DataScriptDefaults, TablesStayEmptyUntilDefaultData) {
  DataScript data;
  data.Start();
  EXPECT_TRUE(data.allGroupNames.empty());
  EXPECT_TRUE(data.allChordNames.empty());
  EXPECT_TRUE(data.allChordNotes.empty());
}

TEST_F(BuiltInLibrary, DefaultDataAgainRestoresEveryEdit) {
  // Copied before the edits, so that the restored tables can be compared with the first fill in
  // full.
  const DataScript fresh = data;
  // One edit in each of the three tables, so a DefaultData that refilled only some of them would
  // be noticed.
  data.allGroupNames[3] = "Mine";
  data.allChordNames[77] = "Renamed";
  data.allChordNotes[80] = {0, 0, 0, 0, 0, 0};
  data.DefaultData();
  EXPECT_EQ(data.allGroupNames, fresh.allGroupNames);
  EXPECT_EQ(data.allChordNames, fresh.allChordNames);
  EXPECT_EQ(data.allChordNotes, fresh.allChordNotes);
  // A literal name besides the comparison with the copy: index 77 is group 3, slot 2, the third
  // name in "A V3".
  EXPECT_EQ(data.allChordNames[77], "A7b5");
}

}  // namespace
}  // namespace plectrum
