// Placeholder pictures until the drawn art lands: plain tiles of one colour.
#include "desktop/art/art.h"

namespace plectrum::desktop {

namespace {
// Fills square images with one opaque colour, so that callers have a valid picture of each kind.
// The make functions differ only in size and in how the index shifts one colour channel.
Image plain(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Image image{size, size, {}};
  for (int i = 0; i < size * size; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}
}  // namespace

Image makeBackdrop(int index) { return plain(64, 20, 20, static_cast<std::uint8_t>(40 + 20 * index)); }
Image makeGuitarSkin(int index) { return plain(64, static_cast<std::uint8_t>(120 + 30 * index), 80, 40); }
// The highest palette index, 24, gives red 240, which still fits in a byte.
Image makePaletteColour(int index) { return plain(16, static_cast<std::uint8_t>(10 * index), 128, 200); }
Image makeIcon(int index) { return plain(32, 200, 200, static_cast<std::uint8_t>(10 * index)); }
Image makeModePicture(bool rhythm) { return plain(64, rhythm ? 200 : 60, 60, 60); }

}  // namespace plectrum::desktop
