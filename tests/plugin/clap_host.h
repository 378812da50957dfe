// A small CLAP host of the tests' own: it opens the built .clap, makes the plugin, activates it
// at 48 kHz and feeds it note, MIDI and parameter events at their frames, block by block, on one
// thread that is both its main and its audio thread. Callbacks the plugin asks for run after the
// block that asked. State goes through memory streams.
#pragma once

#include <clap/entry.h>
#include <clap/events.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/host.h>
#include <clap/plugin.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sound_checks.h"

namespace plectrum::plugin_test {

// One event for the plugin at a frame counted from the start of the render.
struct ClapEventAt {
  enum class Kind { kNoteOn, kNoteOff, kMidi, kParam } kind;
  int64_t frame;
  int key = 0;         // notes; for kParam the parameter id
  double value = 0.0;  // notes: velocity 0..1; kParam: the value
  std::array<uint8_t, 3> midi{};
};

class ClapHost {
 public:
  explicit ClapHost(const std::string& clapFile);
  ~ClapHost();
  ClapHost(const ClapHost&) = delete;
  ClapHost& operator=(const ClapHost&) = delete;

  bool activated() const { return activated_; }
  const clap_plugin_t& plugin() const { return *plugin_; }
  const clap_plugin_params_t& params() const { return *params_; }

  Stereo render(const std::vector<ClapEventAt>& events, int64_t frames, uint32_t blockFrames = 256);

  std::string saveState();
  bool loadState(const std::string& state);

 private:
  static const void* hostExtension(const clap_host_t*, const char*) { return nullptr; }
  static void requestRestart(const clap_host_t*) {}
  static void requestProcess(const clap_host_t*) {}
  static void requestCallback(const clap_host_t* host);

  void* library_ = nullptr;
  const clap_plugin_entry_t* entry_ = nullptr;
  clap_host_t host_;
  const clap_plugin_t* plugin_ = nullptr;
  const clap_plugin_params_t* params_ = nullptr;
  const clap_plugin_state_t* state_ = nullptr;
  bool activated_ = false;
  bool callbackAsked_ = false;
};

}  // namespace plectrum::plugin_test
