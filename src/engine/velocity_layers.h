// The velocity layers of the note samples: every note is rendered struck at a few velocities, so
// a hard strike sounds brighter than a soft one, as the SoundFont's own velocity rules make it,
// and not only louder. A strike plays the layer nearest its velocity. Pure functions for any
// thread.
//
// The layer at kRenderVelocity is the one a click or a key plays, rendered first and whole; the
// others keep only their first kLayerHeadSeconds and then ring on in its frames (the velocity's
// timbre lives in the attack, and a shared tail costs no memory).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "engine/note_renderer.h"

namespace plectrum::engine {

inline constexpr int kLayerCount = 4;
// The velocities the layers are struck at, softest first.
inline constexpr std::array<int, kLayerCount> kLayerVelocities{32, 64, kRenderVelocity, 127};
inline constexpr int kDefaultLayer = 2;
static_assert(kLayerVelocities[kDefaultLayer] == kRenderVelocity);
inline constexpr uint32_t kAllLayers = (1u << kLayerCount) - 1;

// How long a layer sounds its own frames, and the last part of that over which it fades into the
// default layer's.
inline constexpr double kLayerHeadSeconds = 1.0;
inline constexpr double kLayerCrossfadeSeconds = 0.05;

// The layer among `ready` (one bit per layer) whose velocity lies nearest `velocity`; the softer
// of two as near. The default layer when no bit is set.
inline int nearestLayer(int velocity, uint32_t ready) {
  int best = kDefaultLayer;
  int bestDistance = 1 << 30;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (!(ready & (1u << layer))) continue;
    int distance = std::abs(kLayerVelocities[layer] - velocity);
    if (distance < bestDistance) best = layer, bestDistance = distance;
  }
  return best;
}

// The hardest strike that plays `layer` once every layer is there.
inline int loudestVelocityOf(int layer) {
  int velocity = 127;
  while (velocity > 1 && nearestLayer(velocity, kAllLayers) != layer) --velocity;
  return velocity;
}

// How many layers `ready` holds.
inline int layersIn(uint32_t ready) {
  return std::popcount(ready & kAllLayers);
}

}  // namespace plectrum::engine
