// A GL fence after the frame's commands, polled between short waits on events.
#include "desktop/program/frame_fence.h"

#include <chrono>

#include "desktop/render/gl.h"

namespace plectrum::desktop {

void waitForDrawing(const std::function<void()>& serve, double longestSeconds) {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (fence == nullptr) return;
  glFlush();
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(longestSeconds);
  while (glClientWaitSync(fence, 0, 0) == GL_TIMEOUT_EXPIRED &&
         std::chrono::steady_clock::now() < giveUp) {
    serve();
  }
  glDeleteSync(fence);
}

}  // namespace plectrum::desktop
