// A velocity layer's sample, made from its raw recording and the same note's default layer: cut
// where the default one was cut, so the two stay in step; as loud over its first half second;
// and, from kLayerHeadSeconds on, the default layer's own frames. Worker threads only (the sample
// bank's renderers): it allocates.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/note_sample.h"
#include "engine/sample_shaping.h"

namespace plectrum::engine {

// The frame where a layer hands over to the default layer's frames, and where its crossfade to
// them begins.
size_t layerHandOverFrame();
size_t layerCrossfadeFrom();
// How many frames of its raw recording a layer needs, the default one having been cut at `shape`.
size_t layerRawFrames(const SampleShape& shape);

// `raw` is the note rendered as the default layer was, at the layer's velocity, at least
// layerRawFrames() long; `base` is the default layer's shaped sample, which must outlive the
// layer (it rings on in it). The layer peaks at `peakCeiling` at most.
NoteSample layerSample(std::vector<float> raw, const SampleShape& shape, const NoteSample& base,
                       float peakCeiling);

// The highest peak for a layer: the shaping's ceiling as the loudest strike that plays it hears
// it, so no note at full volume reaches the limiter's knee, and a soft layer need not be quieter
// than the default one to stay below it.
float layerPeakCeiling(int layer);

}  // namespace plectrum::engine
