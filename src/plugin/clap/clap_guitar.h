// One CLAP instance of the guitar: its parameters, the process loop that plays each note event
// at its frame, and the hand-over of an instrument rendered from another SoundFont.
//
// Threads, as CLAP names them: the constructor, destructor, activate(), parameter queries,
// state and onMainThread() run on the main thread and may block (a new SoundFont is rendered
// there); process() runs on the audio thread and never allocates, locks, waits or does I/O;
// flush() runs on either, never beside process().
#pragma once

#include <clap/events.h>
#include <clap/ext/params.h>
#include <clap/host.h>
#include <clap/process.h>
#include <clap/stream.h>

#include <array>
#include <atomic>
#include <string>

#include "engine/rate_converter.h"
#include "plugin/guitar_instrument.h"
#include "plugin/instrument_controls.h"

namespace plectrum::plugin {

class ClapGuitar {
 public:
  explicit ClapGuitar(const clap_host_t* host);
  ~ClapGuitar();
  ClapGuitar(const ClapGuitar&) = delete;
  ClapGuitar& operator=(const ClapGuitar&) = delete;

  // Main thread: false for a rate the converter does not reach.
  bool activate(double sampleRate);

  // Audio thread.
  clap_process_status process(const clap_process_t& process);
  void reset();
  void flush(const clap_input_events_t* events);

  // Main thread.
  bool paramInfo(uint32_t index, clap_param_info_t& info) const;
  bool paramValue(clap_id id, double& value) const;
  bool paramText(clap_id id, double value, char* text, uint32_t size) const;
  bool paramFromText(clap_id id, const char* text, double& value) const;
  bool save(const clap_ostream_t& stream) const;
  bool load(const clap_istream_t& stream);
  void onMainThread();

 private:
  void takePending();
  void handleEvent(const clap_event_header_t& event);
  void setControl(ControlId id, float value);
  void applyControls();

  const clap_host_t* host_;
  engine::RateConverter converter_{engine::kSampleRate};  // set again at each activation
  // The main thread's newest instrument: the one heard, or the one waiting in pending_.
  GuitarInstrument* latest_ = nullptr;
  // The audio thread's instrument, and the hand-over: the main thread puts a new instrument in
  // pending_, process() swaps it in and leaves the old one in retired_ for the main thread.
  GuitarInstrument* audio_ = nullptr;
  std::atomic<GuitarInstrument*> pending_{nullptr};
  std::atomic<GuitarInstrument*> retired_{nullptr};
  // The controls: set by the audio thread (or by flush() while it does not process), read by
  // the main thread.
  std::array<std::atomic<float>, kControlCount> controls_;
  // The guitar the main thread asked the newest instrument for last; process() compares the
  // control with it to ask for a callback.
  std::atomic<int> askedGuitar_{0};
};

}  // namespace plectrum::plugin
