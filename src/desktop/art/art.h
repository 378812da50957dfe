// Every picture the program shows, drawn in code at start-up: backdrops, guitar skins, the chord
// button palette, the menu icons and the two play-mode pictures. The renderer uploads them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/icon_slots.h"

namespace plectrum::desktop {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row from the top, 4 bytes a pixel
};

inline constexpr int kBackdropCount = 4;
inline constexpr int kGuitarSkinCount = 4;
inline constexpr int kPaletteSize = 25;

Image makeBackdrop(int index);       // 0 .. kBackdropCount - 1
Image makeGuitarSkin(int index);     // 0 .. kGuitarSkinCount - 1; a wood texture for the guitar
Image makePaletteColour(int index);  // 0 .. kPaletteSize - 1; a chord button tile
Image makeIcon(int slot);            // 0 .. kIconCount - 1, an IconSlot; the unnamed are blank
Image makeModePicture(bool rhythm);  // lead guitar (false) or rhythm guitar (true)
Image makeAppIcon(int size);         // the desktop menus' icon, size x size pixels

}  // namespace plectrum::desktop
