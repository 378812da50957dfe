// The rate converter as its hosts use it: at 48 kHz the engine's frames unchanged, however the
// blocks are cut; at other rates an event handled after catchUp() starts at the engine frame that
// matches its host frame, and is heard a fixed two engine frames later, wherever it falls.
#include "engine/rate_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/frame_source.h"

namespace plectrum::engine {
namespace {

// Counts the engine frames it renders; a ramp of them, or silence until told to step up.
class CountingSource final : public FrameSource {
 public:
  explicit CountingSource(bool ramp) : ramp_(ramp) {}
  void render(float* left, float* right, int frames) override {
    for (int f = 0; f < frames; ++f, ++rendered) {
      left[f] = ramp_ ? static_cast<float>(rendered % 1000) * 1e-3f : (stepped ? 1.0f : 0.0f);
      right[f] = -left[f];
    }
  }
  void stepUp() {
    stepped = true;
    stepAt = rendered;
  }
  long rendered = 0;
  bool stepped = false;
  long stepAt = -1;

 private:
  bool ramp_;
};

TEST(RateConverterTest, At48kHzPassesTheEngineFramesThroughWhereverBlocksAreCut) {
  CountingSource source(true);
  RateConverter converter(kSampleRate);
  std::vector<float> left(5000), right(5000);
  int done = 0;
  for (int cut : {0, 1, 255, 256, 257, 1000, 1001, 3333}) {
    converter.render(source, left.data() + done, right.data() + done, cut - done);
    converter.catchUp(source);
    done = cut;
  }
  converter.render(source, left.data() + done, right.data() + done, 5000 - done);
  ASSERT_EQ(source.rendered, 5000);
  for (int f = 0; f < 5000; ++f) {
    ASSERT_EQ(left[f], static_cast<float>(f % 1000) * 1e-3f) << "frame " << f;
    ASSERT_EQ(right[f], -left[f]) << "frame " << f;
  }
}

TEST(RateConverterTest, AnEventStartsAtTheEngineFrameOfItsHostFrame) {
  for (double rate : {12000.0, 22050.0, 44100.0, 88200.0, 96000.0, 192000.0}) {
    const double step = kSampleRate / rate;
    for (int at : {0, 1, 37, 255, 256, 257, 999, 1500}) {
      SCOPED_TRACE("at " + std::to_string(rate) + " Hz, host frame " + std::to_string(at));
      CountingSource source(false);
      RateConverter converter(rate);
      std::vector<float> left(2200), right(2200);
      converter.render(source, left.data(), right.data(), at);
      converter.catchUp(source);
      source.stepUp();
      converter.render(source, left.data() + at, right.data() + at, 2200 - at);
      EXPECT_EQ(source.stepAt, static_cast<long>(std::ceil(at * step)));
      // The interpolated step is half way up half a frame before its first frame, two engine
      // frames late.
      const double halfWay = (source.stepAt - 0.5 + 2) / step;
      int first = 0;
      while (left[first] < 0.5f) ++first;
      EXPECT_NEAR(first, halfWay, 1.0);
      EXPECT_EQ(right[first], -left[first]);
    }
  }
}

}  // namespace
}  // namespace plectrum::engine
