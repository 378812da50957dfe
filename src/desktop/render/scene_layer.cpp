// The scene's framebuffer: a colour texture in the window's 8 bits per channel, so the copy is
// exact, and depth with stencil as the window's framebuffer has them.
#include "desktop/render/scene_layer.h"

namespace plectrum::desktop {

SceneLayer::~SceneLayer() {
  release();
}

// OpenGL ignores the name 0 when deleting, so this also works on a layer that was never built.
// Zeroing framebuffer_ makes the next bindForDrawing() build anew.
void SceneLayer::release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &colour_);
  glDeleteRenderbuffers(1, &depthStencil_);
  framebuffer_ = colour_ = depthStencil_ = 0;
}

bool SceneLayer::bindForDrawing(int width, int height) {
  if (framebuffer_ == 0 || width != width_ || height != height_) {
    release();
    width_ = width;
    height_ = height;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil_);
  }
  // Needed when the size is unchanged, since copyToWindow() left the window's framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // After a failure the objects stay, so another call at the same size only repeats this check
  // without building them again.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return false;
}

void SceneLayer::copyToWindow() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The destination's y runs from height_ down to 0, which turns the picture over: at height 600
  // the layer's row 0 lands in the window's row 599. Only colour is copied; the window's depth and
  // stencil stay as they were.
  glBlitFramebuffer(0, 0, width_, height_, 0, height_, width_, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace plectrum::desktop
