// Texture upload: mipmapped, smooth, clamped at the edges.
#include "desktop/render/texture_store.h"

namespace plectrum::desktop {

namespace {

// Turns each catalog image into a GL texture once, at construction, and from then on answers
// lookups by index. An image without pixels still takes a slot, holding 0, so slot i keeps
// matching handle i. That 0 is what find also gives for an unknown handle, and glTexture replaces
// it with a white 1x1 texture, so a tinted material shows its plain tint. Construction and
// destruction both need a current GL context.
GLuint upload(int width, int height, const unsigned char* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

TextureStore::TextureStore(const TextureCatalog& catalog) {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = upload(1, 1, white);
  for (const Image& image : catalog.images()) {
    textures_.push_back(image.rgba.empty() ? 0
                                           : upload(image.width, image.height, image.rgba.data()));
  }
}

TextureStore::~TextureStore() {
  // Slots may hold 0 for empty images; glDeleteTextures ignores zeros.
  glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  glDeleteTextures(1, &white_);
}

GLuint TextureStore::find(Texture texture) const {
  if (!texture.valid() || texture.id >= static_cast<int>(textures_.size())) return 0;
  return textures_[texture.id];
}

GLuint TextureStore::glTexture(Texture texture) const {
  GLuint found = find(texture);
  return found ? found : white_;
}

}  // namespace plectrum::desktop
