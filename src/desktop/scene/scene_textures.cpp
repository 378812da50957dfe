// The program's pictures, drawn once at start-up.
#include "desktop/scene/scene_textures.h"

namespace plectrum::desktop {

Texture TextureCatalog::add(Image image) {
  images_.push_back(std::move(image));
  // The id is the index of the image just added, so the third image gets 2. Images are only
  // appended, which keeps earlier ids valid.
  return {static_cast<int>(images_.size()) - 1};
}

// Lists fill in index order, so icons[i] holds makeIcon(i). In an empty catalog the icons take ids
// from 0 and the palette starts at kIconCount.
SceneTextures addArt(TextureCatalog& catalog) {
  SceneTextures textures;
  for (int i = 0; i < kIconCount; ++i) textures.icons.push_back(catalog.add(makeIcon(i)));
  for (int i = 0; i < kPaletteSize; ++i) {
    textures.palette.push_back(catalog.add(makePaletteColour(i)));
  }
  for (int i = 0; i < kBackdropCount; ++i) {
    textures.backdrops.push_back(catalog.add(makeBackdrop(i)));
  }
  for (int i = 0; i < kGuitarSkinCount; ++i)
    textures.skins.push_back(catalog.add(makeGuitarSkin(i)));
  textures.leadMode = catalog.add(makeModePicture(false));
  textures.rhythmMode = catalog.add(makeModePicture(true));
  return textures;
}

}  // namespace plectrum::desktop
