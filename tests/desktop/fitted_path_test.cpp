// A saved take's path fitted to a line: home as "~", then the folders' middle cut out, then the
// name's start, always within the width.
#include "desktop/gui/fitted_path.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plectrum::desktop {
namespace {

TEST(FittedPath, KeepsTheNameAndTheStartWithinTheWidth) {
  auto characters = [](std::string_view text) { return static_cast<float>(text.size()); };
  const std::string take = "/home/ann/Music/plectrum/plectrum 2027-01-03 01.55.12.wav";
  struct Case {
    std::string home;
    float width;
    std::string shown;
  };
  const Case cases[] = {
      {"/home/ann", 80, "~/Music/plectrum/plectrum 2027-01-03 01.55.12.wav"},
      {"/home/an", 80, take},  // not the home folder: a folder beside it
      {"", 80, take},
      {"/home/ann", 40, "~/Mu.../plectrum 2027-01-03 01.55.12.wav"},
      {"/home/ann", 36, ".../plectrum 2027-01-03 01.55.12.wav"},
      {"/home/ann", 20, "...1-03 01.55.12.wav"},
      {"/home/ann", 2, "..."},
  };
  for (const Case& c : cases) {
    std::string shown = fittedPath(take, c.home, c.width, characters);
    EXPECT_EQ(shown, c.shown) << c.width;
    EXPECT_LE(static_cast<float>(shown.size()), std::max(c.width, 3.0f)) << c.width;
  }
}

}  // namespace
}  // namespace plectrum::desktop
