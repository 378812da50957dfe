// One LV2 instance of the guitar: its ports, the block loop that starts each MIDI event at its
// frame, and the worker jobs that render a new guitar or SoundFont away from the audio thread.
//
// Threads, as LV2 names them: the constructor, the destructor and restore() are the
// instantiation class; connect(), run() and workResponse() the audio class, which never
// allocates, locks, waits or does I/O; work() runs on the host's worker (a thread of its own, or
// at once inside run() for an offline host); save() may run beside run().
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/worker/worker.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/rate_converter.h"
#include "plugin/guitar_instrument.h"
#include "plugin/instrument_controls.h"
#include "plugin/lv2/lv2_ports.h"
#include "plugin/lv2/lv2_uris.h"

namespace plectrum::plugin {

class Lv2Guitar {
 public:
  // Null with a line on stderr when the host lacks a feature the plugin needs.
  static Lv2Guitar* create(double sampleRate, const LV2_Feature* const* features);
  ~Lv2Guitar();

  void connect(uint32_t port, void* data);
  void run(uint32_t frames);
  // The host's transport stopped or the plugin was deactivated: every note ends.
  void deactivate();

  LV2_Worker_Status work(LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle handle,
                         uint32_t size, const void* data);
  LV2_Worker_Status workResponse(uint32_t size, const void* data);

  LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle,
                        const LV2_Feature* const* features);
  LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                           const LV2_Feature* const* features);

 private:
  Lv2Guitar(double sampleRate, const LV2_URID_Map& map, const LV2_Worker_Schedule& schedule);

  void takeArrived();
  void applyControls();
  void handleEvents(uint32_t frames);
  void readPatchSet(const uint8_t* atom, uint32_t size);
  void scheduleSoundFont(const char* path, uint32_t length);
  std::string chosenSoundFont() const;
  void setChosenSoundFont(const std::string& path);

  Lv2Uris uris_;
  LV2_Worker_Schedule schedule_;
  engine::RateConverter converter_;
  // The audio thread's instrument; replaced in workResponse() (or restore()), the old one
  // deleted by the worker.
  GuitarInstrument* instrument_ = nullptr;
  // An instrument from a new SoundFont, handed back by the worker and not yet swapped in.
  GuitarInstrument* arrived_ = nullptr;
  int arrivedGuitar_ = 0;
  // The guitar asked of the worker last, so a control left alone asks nothing more.
  int askedGuitar_ = 0;

  const LV2_Atom_Sequence* events_ = nullptr;
  float* left_ = nullptr;
  float* right_ = nullptr;
  std::array<const float*, kControlCount> controls_{};

  // The SoundFont asked for, as save() writes it: empty for Debian's default. The worker and
  // restore() set it, save() reads it; the audio thread never touches it.
  mutable std::mutex soundFontMutex_;
  std::string soundFont_;
};

}  // namespace plectrum::plugin
