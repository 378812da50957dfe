// The 16-bit form the sample bank keeps its recordings in.
#include "engine/note_sample.h"

#include <gtest/gtest.h>

#include <vector>

namespace plectrum::engine {
namespace {

float played(const NoteSample& sample, size_t i) {
  return static_cast<float>(sample.frames[i]) * sample.scale;
}

TEST(NoteSample, PlaysBackEveryFrameWithinHalfAStepOfItsPeak) {
  // Both signs at the peak, a quiet tail and values between the steps.
  std::vector<float> frames{0.0f, 0.6f, -0.6f, 0.3f, -0.123456f, 1e-5f, -1e-6f, 0.59999f};
  NoteSample sample = quantizeSample(frames);
  ASSERT_EQ(sample.size(), frames.size());
  float halfStep = 0.6f / 32767.0f / 2.0f;
  for (size_t i = 0; i < frames.size(); ++i)
    EXPECT_NEAR(played(sample, i), frames[i], halfStep * 1.01f) << "frame " << i;
  EXPECT_EQ(sample.frames[1], 32767);
  EXPECT_EQ(sample.frames[2], -32767);
}

TEST(NoteSample, SilenceStaysSilent) {
  NoteSample sample = quantizeSample(std::vector<float>(64, 0.0f));
  for (size_t i = 0; i < sample.frames.size(); ++i) EXPECT_EQ(played(sample, i), 0.0f);
  EXPECT_EQ(quantizeSample({}).size(), 0u);
}

}  // namespace
}  // namespace plectrum::engine
