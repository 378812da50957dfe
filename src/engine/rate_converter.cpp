// Rate conversion by interpolation: each host frame lies between two engine frames and is drawn
// through them and their outer neighbours. The buffer keeps the frames still needed and the one
// before them.
#include "engine/rate_converter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plectrum::engine {
namespace {

// Catmull-Rom through y0..y3, at t in [0, 1) between y1 and y2.
float hermite(float y0, float y1, float y2, float y3, float t) {
  const float c1 = 0.5f * (y2 - y0);
  const float c2 = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
  const float c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
  return ((c3 * t + c2) * t + c1) * t + y1;
}

}  // namespace

RateConverter::RateConverter(double hostRate)
    : step_(kSampleRate / hostRate), passThrough_(hostRate == kSampleRate) {}

void RateConverter::render(FrameSource& source, float* left, float* right, int frames) {
  if (passThrough_) {
    source.render(left, right, frames);
    return;
  }
  for (int done = 0; done < frames; done += kChunk) {
    const int count = std::min(kChunk, frames - done);
    renderChunk(source, left + done, right + done, count);
  }
}

void RateConverter::catchUp(FrameSource& source) {
  if (passThrough_) return;
  // The engine frame under the next host frame, the lag ahead of where the output reads; never
  // behind what the interpolation has already asked for.
  fill(source, static_cast<int>(std::ceil(position_ + kLag)));
}

// Renders the source until the buffer holds `upTo` engine frames.
void RateConverter::fill(FrameSource& source, int upTo) {
  if (upTo <= buffered_) return;
  source.render(left_.data() + buffered_, right_.data() + buffered_, upTo - buffered_);
  buffered_ = upTo;
}

void RateConverter::renderChunk(FrameSource& source, float* left, float* right, int frames) {
  // The last host frame needs engine frames up to two after the one it follows.
  fill(source, static_cast<int>(position_ + (frames - 1) * step_) + 3);
  for (int f = 0; f < frames; ++f) {
    const double at = position_ + f * step_;
    const int i = static_cast<int>(at);
    const auto t = static_cast<float>(at - i);
    left[f] = hermite(left_[i - 1], left_[i], left_[i + 1], left_[i + 2], t);
    right[f] = hermite(right_[i - 1], right_[i], right_[i + 1], right_[i + 2], t);
  }
  position_ += frames * step_;
  // Keep the frame before the next position and everything after it.
  const int drop = static_cast<int>(position_) - 1;
  std::memmove(left_.data(), left_.data() + drop, (buffered_ - drop) * sizeof(float));
  std::memmove(right_.data(), right_.data() + drop, (buffered_ - drop) * sizeof(float));
  buffered_ -= drop;
  position_ -= drop;
}

}  // namespace plectrum::engine
