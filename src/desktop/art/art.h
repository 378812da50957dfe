// Every picture the program shows, drawn in code at start-up: backdrops, guitar skins, the chord
// button palette, the menu icons and the two play-mode pictures. The renderer uploads them.
#pragma once

#include <cstdint>
#include <vector>

namespace plectrum::desktop {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row from the top, 4 bytes a pixel
};

inline constexpr int kBackdropCount = 4;
inline constexpr int kGuitarSkinCount = 4;
inline constexpr int kPaletteSize = 25;
inline constexpr int kIconCount = 21;

Image makeBackdrop(int index);       // 0 .. kBackdropCount - 1
Image makeGuitarSkin(int index);     // 0 .. kGuitarSkinCount - 1; a wood texture for the guitar
Image makePaletteColour(int index);  // 0 .. kPaletteSize - 1; a chord button tile
// Menu icons by index: 0 options, 1/2 small step down/up, 3/4 large step down/up, 5 zoom out,
// 6 reset zoom, 7 zoom in, 8/9 note down/up, 12 status badge, 17 free fret cell, 18 chosen
// fret cell, 19 chosen not-played cell, 20 confirmation / selection mark; the others are blank.
Image makeIcon(int index);
Image makeModePicture(bool rhythm);  // lead guitar (false) or rhythm guitar (true)
Image makeAppIcon(int size);         // the desktop menus' icon, size x size pixels

}  // namespace plectrum::desktop
