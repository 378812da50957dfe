// The drawn pictures: well-formed images, every icon the menus use has something on it, and the
// chord colours can be told apart.
#include "desktop/art/art.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/icon_slots.h"

namespace plectrum::desktop {
namespace {

bool wellFormed(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

int opaquePixels(const Image& image) {
  int count = 0;
  for (size_t i = 3; i < image.rgba.size(); i += 4) count += image.rgba[i] > 128;
  return count;
}

TEST(Art, EveryPictureIsWellFormedAndVisible) {
  for (int i = 0; i < kBackdropCount; ++i) EXPECT_TRUE(wellFormed(makeBackdrop(i))) << i;
  for (int i = 0; i < kGuitarSkinCount; ++i) EXPECT_TRUE(wellFormed(makeGuitarSkin(i))) << i;
  for (bool rhythm : {false, true}) EXPECT_GT(opaquePixels(makeModePicture(rhythm)), 1000);
  for (int used : {kIconOptions, kIconSmallDown, kIconSmallUp, kIconLargeDown, kIconLargeUp,
                   kIconZoomOut, kIconResetZoom, kIconZoomIn, kIconNoteDown, kIconNoteUp,
                   kIconStatusBadge, kIconFreeFret, kIconChosenFret, kIconNotPlayed, kIconMark}) {
    Image icon = makeIcon(used);
    EXPECT_TRUE(wellFormed(icon)) << used;
    EXPECT_GT(opaquePixels(icon), icon.width * icon.height / 8) << used;
  }
}

TEST(Art, PaletteColoursAreDistinct) {
  std::set<std::tuple<int, int, int>> seen;
  for (int i = 0; i < kPaletteSize; ++i) {
    Image tile = makePaletteColour(i);
    ASSERT_TRUE(wellFormed(tile));
    size_t middle = (static_cast<size_t>(tile.height / 2) * tile.width + tile.width / 2) * 4;
    // Coarse buckets: two colours in one bucket would look alike on a chord button.
    seen.insert({tile.rgba[middle] / 24, tile.rgba[middle + 1] / 24, tile.rgba[middle + 2] / 24});
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kPaletteSize));
}

}  // namespace
}  // namespace plectrum::desktop
