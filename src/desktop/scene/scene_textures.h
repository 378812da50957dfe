// The pictures the scene and the menus use, as handles into a catalog of images that the
// renderer uploads once.
#pragma once

#include <vector>

#include "desktop/art/art.h"
#include "platform/types.h"

namespace plectrum::desktop {

class TextureCatalog {
 public:
  Texture add(Image image);
  const std::vector<Image>& images() const { return images_; }  // index = texture id

 private:
  std::vector<Image> images_;
};

struct SceneTextures {
  std::vector<Texture> icons;    // AllTextute
  std::vector<Texture> palette;  // chordCollors
  std::vector<Texture> backdrops;
  std::vector<Texture> skins;
  Texture leadMode;
  Texture rhythmMode;
};

// Draws every picture of the program into the catalog.
SceneTextures addArt(TextureCatalog& catalog);

}  // namespace plectrum::desktop
