// The program's pictures as OpenGL textures, by the handle the scene and the menus use.
#pragma once

#include <vector>

#include "desktop/render/gl.h"
#include "desktop/scene/scene_textures.h"

namespace plectrum::desktop {

class TextureStore {
 public:
  // Uploads every image of the catalog; handle i becomes the texture of image i.
  explicit TextureStore(const TextureCatalog& catalog);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // The texture of a handle; a plain white one for "no texture" or an unknown handle.
  GLuint glTexture(Texture texture) const;
  // 0 for "no texture" or an unknown handle.
  GLuint find(Texture texture) const;

 private:
  std::vector<GLuint> textures_;
  GLuint white_ = 0;
};

}  // namespace plectrum::desktop
