// The scene's picture kept in a framebuffer of its own, the window's size. Under a software
// renderer drawing the whole scene costs several cores' worth of time per frame, and while
// the player strums or taps nothing in it moves: the picture is drawn again only when what it
// shows changes, and each frame only copies it to the window, under the menus.
#pragma once

#include <glm/glm.hpp>

#include "desktop/render/gl.h"

namespace plectrum::desktop {

class SceneLayer {
 public:
  SceneLayer() = default;
  ~SceneLayer();
  SceneLayer(const SceneLayer&) = delete;
  SceneLayer& operator=(const SceneLayer&) = delete;

  // Binds the layer for drawing, made anew at this size when its size differs; false (and the
  // window's framebuffer bound) when the driver cannot draw into one.
  bool bindForDrawing(int width, int height);
  // Copies the picture into the window's framebuffer, which stays bound.
  void copyToWindow() const;

  // Mesa keeps a window's framebuffer upside down in memory, and its rasterizer gives the
  // pixels on an edge two triangles share to one or the other by that orientation: drawn the
  // same way up, the layer's picture is the window's to the pixel. Applied after the projection;
  // the copy turns the picture back over.
  static glm::mat4 upsideDown() {
    return glm::mat4(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  }

 private:
  void release();

  GLuint framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace plectrum::desktop
