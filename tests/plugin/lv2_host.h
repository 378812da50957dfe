// An offline LV2 host of the tests' own, on lilv: it loads the built bundle, hands the plugin
// URID mapping and a worker that runs each job at once (as offline hosts do), feeds it MIDI
// events at their frames block by block and collects its two channels. It saves and restores the
// plugin's state through lilv, and writes what it heard to a WAV file with libsndfile.
#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound_checks.h"

namespace plectrum::plugin_test {

// One MIDI message at a frame counted from the start of the render.
struct TimedMidi {
  int64_t frame;
  std::array<uint8_t, 3> bytes;
};

class Lv2Host {
 public:
  // The bundles under bundleParent (build/lv2); the plugin is instantiated at 48 kHz.
  explicit Lv2Host(const std::string& bundleParent, double sampleRate = 48000);
  ~Lv2Host();
  Lv2Host(const Lv2Host&) = delete;
  Lv2Host& operator=(const Lv2Host&) = delete;

  bool instantiated() const { return instance_ != nullptr; }
  // A control port by its symbol; the value reaches the plugin at the next block.
  void setControl(const std::string& symbol, float value);
  // A patch:Set of the SoundFont parameter, sent with the next block.
  void setSoundFont(const std::string& path);

  // Runs the plugin for `frames` frames in blocks of blockFrames, each event in the block it
  // falls in at its frame within it.
  Stereo render(const std::vector<TimedMidi>& events, int64_t frames, uint32_t blockFrames = 256);

  // The plugin's state as lilv keeps it, and a restore of it into this instance.
  std::string saveState(const std::string& folder);
  void restoreState(const std::string& text);

  // Counters around the plugin's run() calls only, not its worker's jobs.
  int64_t runCalls() const { return runCalls_; }

  static void writeWav(const std::string& path, const Stereo& sound, int sampleRate = 48000);
  static Stereo readWav(const std::string& path);

 private:
  static LV2_URID map(LV2_URID_Map_Handle handle, const char* uri);
  static const char* unmap(LV2_URID_Unmap_Handle handle, LV2_URID urid);
  static LV2_Worker_Status scheduleWork(LV2_Worker_Schedule_Handle handle, uint32_t size,
                                        const void* data);
  static LV2_Worker_Status respond(LV2_Worker_Respond_Handle handle, uint32_t size,
                                   const void* data);
  static const void* portValue(const char* symbol, void* user, uint32_t* size, uint32_t* type);
  static void setPortValue(const char* symbol, void* user, const void* value, uint32_t size,
                           uint32_t type);
  void forgeBlock(const std::vector<TimedMidi>& events, size_t& next, int64_t start,
                  uint32_t frames);
  void deliverResponses();

  LilvWorld* world_ = nullptr;
  const LilvPlugin* plugin_ = nullptr;
  LilvInstance* instance_ = nullptr;
  const LV2_Worker_Interface* worker_ = nullptr;
  std::map<std::string, LV2_URID> ids_;
  std::vector<std::string> uris_;
  LV2_URID_Map map_{this, map};
  LV2_URID_Unmap unmap_{this, unmap};
  LV2_Worker_Schedule schedule_{this, scheduleWork};
  LV2_Feature mapFeature_, unmapFeature_, scheduleFeature_;
  std::array<const LV2_Feature*, 4> features_{};
  std::vector<std::vector<uint8_t>> responses_;
  LV2_Atom_Forge forge_;
  std::vector<uint64_t> eventBuffer_;  // 8-byte aligned, as atoms are
  std::string pendingSoundFont_;
  std::map<std::string, uint32_t> controlIndex_;
  std::vector<float> controls_;
  std::vector<float> left_, right_;
  int64_t runCalls_ = 0;
};

}  // namespace plectrum::plugin_test
