// What every plugin test case starts from: the SoundFont the plugins render from (the case is
// skipped without it) and an empty folder of the case's own, removed after it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/fluid_renderer.h"

namespace plectrum {

class PluginTestFolder : public testing::Test {
 protected:
  explicit PluginTestFolder(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    if (!std::filesystem::exists(engine::kDefaultSoundFont))
      GTEST_SKIP() << "no General MIDI SoundFont at " << engine::kDefaultSoundFont;
    folder_ = std::filesystem::temp_directory_path() /
              (prefix_ + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;

 private:
  std::string prefix_;
};

}  // namespace plectrum
