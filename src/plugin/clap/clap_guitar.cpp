// The CLAP instance's audio side and parameters: note, MIDI and parameter events in time order,
// each at its frame; a new guitar asked of the main thread, a new instrument taken from it.
#include "plugin/clap/clap_guitar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio_format.h"
#include "engine/midi_messages.h"

namespace plectrum::plugin {
namespace {

// Plays host events through a guitar instrument, rendering each block in pieces between them.
// Control values live in atomics shared by the host's threads: events store them, and
// applyControls copies them into audio_, the instrument being heard. Instruments change hands
// through two single slots: pending_ brings a new one to the audio side, and retired_ carries the
// old one back to onMainThread, which deletes it. A different guitar choice also goes through
// onMainThread, requested by a host callback.
bool validId(clap_id id) {
  return id < static_cast<clap_id>(kControlCount);
}

// A CLAP note as the MIDI message the engine reads; velocity 0..1 to 1..127.
engine::MidiMessage midiOfNote(const clap_event_note_t& note, bool on) {
  // CLAP counts channels from 0 and uses -1 for any; the engine's start at 1, so both -1 and 0
  // become 1.
  const int channel = std::clamp<int>(note.channel, 0, 15) + 1;
  if (!on) return engine::noteOffMessage(channel, note.key);
  // 0.5 gives 63.5, rounded to 64. The floor of 1 matters because a MIDI note-on with velocity 0
  // means note-off.
  const int velocity = std::clamp(static_cast<int>(std::lround(note.velocity * 127.0)), 1, 127);
  return engine::noteOnMessage(channel, note.key, velocity);
}

}  // namespace

// audio_ is initialised from latest_, so latest_ must stay declared before it in the class. Both
// start as the same instrument.
ClapGuitar::ClapGuitar(const clap_host_t* host)
    : host_(host), latest_(new GuitarInstrument("", GuitarChoice::kSteel)), audio_(latest_) {
  for (int i = 0; i < kControlCount; ++i) controls_[i].store(kControls[i].initial);
}

// latest_ is not deleted itself: it starts as the same pointer as audio_, and freeing both would
// free that instrument twice.
ClapGuitar::~ClapGuitar() {
  delete retired_.load();
  delete pending_.load();
  delete audio_;
}

// A refused rate leaves the previous converter in place.
bool ClapGuitar::activate(double sampleRate) {
  if (engine::RateConverter::accepts(sampleRate)) {
    converter_ = engine::RateConverter(sampleRate);
    return true;
  }
  std::fprintf(stderr, "plectrum: cannot play at %.0f Hz\n", sampleRate);
  return false;
}

clap_process_status ClapGuitar::process(const clap_process_t& process) {
  // Taken before the controls are applied, so a new instrument has the current capo, gain and
  // channel before its first frame.
  takePending();
  applyControls();
  if (process.audio_outputs_count < 1 || process.audio_outputs[0].channel_count < 2)
    return CLAP_PROCESS_ERROR;
  float* left = process.audio_outputs[0].data32[0];
  float* right = process.audio_outputs[0].data32[1];
  const uint32_t frames = process.frames_count;
  const uint32_t count = process.in_events->size(process.in_events);
  uint32_t done = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const clap_event_header_t* event = process.in_events->get(process.in_events, i);
    // With 256 frames and events at 64, 64 and 300, this renders 0 to 64, handles two events
    // there, renders 64 to 256, then handles the last at the block's end. Nothing is left for the
    // final render.
    const uint32_t at = std::min(event->time, frames);
    if (at > done) {
      converter_.render(*audio_, left + done, right + done, static_cast<int>(at - done));
      done = at;
    }
    converter_.catchUp(*audio_);
    handleEvent(*event);
  }
  if (frames > done)
    converter_.render(*audio_, left + done, right + done, static_cast<int>(frames - done));
  return CLAP_PROCESS_CONTINUE;
}

// A new instrument is taken once the main thread has deleted the one retired before.
void ClapGuitar::takePending() {
  // retired_ holds one pointer; storing over an undeleted instrument would lose it. Until the slot
  // is empty, the new instrument waits in pending_.
  if (retired_.load(std::memory_order_acquire)) return;
  GuitarInstrument* fresh = pending_.exchange(nullptr, std::memory_order_acq_rel);
  if (!fresh) return;
  retired_.store(audio_, std::memory_order_release);
  audio_ = fresh;
  // Deleting is left to onMainThread, so the audio thread never frees memory here.
  host_->request_callback(host_);
}

void ClapGuitar::reset() {
  audio_->endAllNotes();
}

void ClapGuitar::flush(const clap_input_events_t* events) {
  const uint32_t count = events->size(events);
  for (uint32_t i = 0; i < count; ++i) handleEvent(*events->get(events, i));
  // Also carries over controls when the list held no parameter event.
  applyControls();
}

void ClapGuitar::handleEvent(const clap_event_header_t& event) {
  // Type numbers have meaning only within their space, and the casts below rely on the core event
  // layouts.
  if (event.space_id != CLAP_CORE_EVENT_SPACE_ID) return;
  switch (event.type) {
    case CLAP_EVENT_NOTE_ON:
    case CLAP_EVENT_NOTE_OFF:
    case CLAP_EVENT_NOTE_CHOKE: {
      const auto& note = reinterpret_cast<const clap_event_note_t&>(event);
      if (note.key < 0) {
        audio_->endAllNotes();  // a choke of every key
        break;
      }
      const engine::MidiMessage message = midiOfNote(note, event.type == CLAP_EVENT_NOTE_ON);
      audio_->handleMidi(message.data(), message.size());
      break;
    }
    case CLAP_EVENT_MIDI: {
      const auto& midi = reinterpret_cast<const clap_event_midi_t&>(event);
      audio_->handleMidi(midi.data, sizeof midi.data);
      break;
    }
    case CLAP_EVENT_PARAM_VALUE: {
      const auto& param = reinterpret_cast<const clap_event_param_value_t&>(event);
      if (validId(param.param_id))
        setControl(static_cast<ControlId>(param.param_id), static_cast<float>(param.value));
      // Applied at once, so the change holds from this event's frame on and not from the next
      // block.
      applyControls();
      break;
    }
    default:
      break;
  }
}

void ClapGuitar::setControl(ControlId id, float value) {
  // Clamped before storing, so the readers can cast the value to an enum or an integer without
  // checking its range again.
  controls_[static_cast<int>(id)].store(clampControl(id, value), std::memory_order_relaxed);
}

// The controls into the instrument heard; a new guitar is rendered on the main thread.
void ClapGuitar::applyControls() {
  auto value = [this](ControlId id) {
    return controls_[static_cast<int>(id)].load(std::memory_order_relaxed);
  };
  audio_->setCapo(static_cast<int>(value(ControlId::kCapo)));
  audio_->setGainDb(value(ControlId::kGain));
  audio_->setStringChoice(static_cast<engine::MidiStringChoice>(value(ControlId::kStringChoice)));
  audio_->setBaseChannel(static_cast<int>(value(ControlId::kBaseChannel)));
  // The request repeats on each call until onMainThread records the choice; its own comparison
  // makes the extra callbacks harmless.
  if (static_cast<int>(value(ControlId::kGuitar)) != askedGuitar_.load(std::memory_order_relaxed))
    host_->request_callback(host_);
}

void ClapGuitar::onMainThread() {
  // Emptying the slot lets takePending accept the next instrument.
  delete retired_.exchange(nullptr, std::memory_order_acq_rel);
  // Only the value current now counts: if the control moved from 0 to 2 to 3 before this ran,
  // guitar 3 alone is asked for.
  const int guitar = static_cast<int>(controls_[static_cast<int>(ControlId::kGuitar)].load());
  if (guitar == askedGuitar_.load(std::memory_order_relaxed)) return;
  askedGuitar_.store(guitar, std::memory_order_relaxed);
  // Goes through latest_ because audio_ is changed by takePending on the audio thread.
  latest_->askGuitar(static_cast<GuitarChoice>(guitar));
}

bool ClapGuitar::paramInfo(uint32_t index, clap_param_info_t& info) const {
  if (!validId(index)) return false;
  const ControlInfo& control = kControls[index];
  info = {};
  // A parameter's id is its index in kControls and controls_, so reordering the controls changes
  // their ids.
  info.id = index;
  info.flags = CLAP_PARAM_IS_AUTOMATABLE | (control.stepped ? CLAP_PARAM_IS_STEPPED : 0);
  std::snprintf(info.name, sizeof info.name, "%s", control.name);
  info.min_value = control.minimum;
  info.max_value = control.maximum;
  info.default_value = control.initial;
  return true;
}

bool ClapGuitar::paramValue(clap_id id, double& value) const {
  if (!validId(id)) return false;
  value = controls_[id].load(std::memory_order_relaxed);
  return true;
}

bool ClapGuitar::paramText(clap_id id, double value, char* text, uint32_t size) const {
  if (!validId(id)) return false;
  const auto control = static_cast<ControlId>(id);
  // Clamping keeps the name lookups inside their tables; the cast drops any fraction, so 2.9 reads
  // as 2.
  const int whole = static_cast<int>(clampControl(control, static_cast<float>(value)));
  if (control == ControlId::kGuitar) {
    std::snprintf(text, size, "%s", kGuitarNames[whole]);
  } else if (control == ControlId::kStringChoice) {
    std::snprintf(text, size, "%s", kStringChoiceNames[whole]);
  } else if (control == ControlId::kCapo && whole == 0) {
    std::snprintf(text, size, "None");
  } else if (control == ControlId::kCapo) {
    std::snprintf(text, size, "Fret %d", whole);
  } else if (control == ControlId::kBaseChannel) {
    std::snprintf(text, size, "Channel %d", whole);
  } else {
    // Uses the value itself, since whole has lost the decimal.
    std::snprintf(text, size, "%.1f dB", value);
  }
  return true;
}

bool ClapGuitar::paramFromText(clap_id id, const char* text, double& value) const {
  if (!validId(id)) return false;
  const auto control = static_cast<ControlId>(id);
  auto named = [&](const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
      if (std::strcmp(text, names[i]) != 0) continue;
      value = i;
      return true;
    }
    return false;
  };
  // Names must match exactly, case included; the result is the name's index. Other text falls
  // through to the number below.
  if (control == ControlId::kGuitar && named(kGuitarNames, kGuitarChoiceCount)) return true;
  if (control == ControlId::kStringChoice && named(kStringChoiceNames, 2)) return true;
  char* end = nullptr;
  const double number = std::strtod(text, &end);
  // strtod stops at the first character it cannot use, so "-3.0 dB" gives -3, while text with no
  // leading number is refused and value stays unchanged.
  if (end == text) return false;
  value = clampControl(control, static_cast<float>(number));
  return true;
}

}  // namespace plectrum::plugin
