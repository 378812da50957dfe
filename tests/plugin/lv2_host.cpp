// The offline LV2 host: lilv finds and instantiates the plugin; this file gives it its features,
// forges each block's event sequence and runs it.
#include "lv2_host.h"

#include <lilv/lilv.h>
#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "plugin/plugin_identity.h"
#include "realtime_watch.h"

namespace plectrum::plugin_test {
namespace {

// Runs an LV2 plugin without an audio server. The constructor loads the bundle, instantiates the
// plugin with features that point at the host's own members, and connects its ports. setControl
// and setSoundFont only store a value; render then goes block by block: forge the events, run the
// plugin, deliver the worker's responses, copy the output. A job scheduled during run() is done on
// the spot, but its responses wait in responses_ until run() has returned. State passes through
// lilv as text.
constexpr size_t kEventBufferBytes = 64 * 1024;

}  // namespace

// Throws when the bundle lacks the plugin. When the plugin refuses to start, at an unsupported
// rate for example, instance_ just stays null and instantiated() tells; render and the state calls
// need an instance.
Lv2Host::Lv2Host(const std::string& bundleParent, double sampleRate)
    : mapFeature_{LV2_URID__map, &map_},
      unmapFeature_{LV2_URID__unmap, &unmap_},
      scheduleFeature_{LV2_WORKER__schedule, &schedule_},
      eventBuffer_(kEventBufferBytes / sizeof(uint64_t)) {
  features_ = {&mapFeature_, &unmapFeature_, &scheduleFeature_, nullptr};
  world_ = lilv_world_new();
  lilv_world_load_specifications(world_);
  lilv_world_load_plugin_classes(world_);
  // lilv takes a URI, not a path: bundleParent has to be absolute, and the closing slash marks a
  // directory.
  std::string bundle = "file://" + bundleParent + "/plectrum.lv2/";
  LilvNode* bundleUri = lilv_new_uri(world_, bundle.c_str());
  lilv_world_load_bundle(world_, bundleUri);
  lilv_node_free(bundleUri);
  LilvNode* uri = lilv_new_uri(world_, plugin::kLv2Uri);
  plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), uri);
  lilv_node_free(uri);
  if (!plugin_)
    throw std::runtime_error("no plugin " + std::string(plugin::kLv2Uri) + " in " + bundle);

  lv2_atom_forge_init(&forge_, &map_);
  const uint32_t ports = lilv_plugin_get_num_ports(plugin_);
  controls_.assign(ports, 0.0f);
  std::vector<float> defaults(ports);
  lilv_plugin_get_port_ranges_float(plugin_, nullptr, nullptr, defaults.data());
  for (uint32_t i = 0; i < ports; ++i) {
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin_, i);
    controlIndex_[lilv_node_as_string(lilv_port_get_symbol(plugin_, port))] = i;
    // lilv reports NaN for a port without a default, such as an audio port; its entry keeps 0.
    if (!std::isnan(defaults[i])) controls_[i] = defaults[i];
  }

  instance_ = lilv_plugin_instantiate(plugin_, sampleRate, features_.data());
  if (!instance_) return;
  worker_ = static_cast<const LV2_Worker_Interface*>(
      lilv_instance_get_extension_data(instance_, LV2_WORKER__interface));
  for (const auto& [symbol, index] : controlIndex_) {
    if (symbol == "events_in") {
      lilv_instance_connect_port(instance_, index, eventBuffer_.data());
    } else if (symbol != "out_left" && symbol != "out_right") {
      // The plugin keeps this address and reads the control through it, so controls_ must not be
      // resized from here on. The output ports wait for render, which knows the block size.
      lilv_instance_connect_port(instance_, index, &controls_[index]);
    }
  }
  lilv_instance_activate(instance_);
}

Lv2Host::~Lv2Host() {
  if (instance_) {
    lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
  }
  lilv_world_free(world_);
}

void Lv2Host::setControl(const std::string& symbol, float value) {
  controls_.at(controlIndex_.at(symbol)) = value;
}

void Lv2Host::setSoundFont(const std::string& path) {
  pendingSoundFont_ = path;
}

Stereo Lv2Host::render(const std::vector<TimedMidi>& events, int64_t frames, uint32_t blockFrames) {
  Stereo out;
  out.left.resize(frames);
  out.right.resize(frames);
  left_.resize(blockFrames);
  right_.resize(blockFrames);
  // Connected anew in each render, since resize may have moved the buffers.
  lilv_instance_connect_port(instance_, controlIndex_.at("out_left"), left_.data());
  lilv_instance_connect_port(instance_, controlIndex_.at("out_right"), right_.data());
  size_t next = 0;
  for (int64_t start = 0; start < frames; start += blockFrames) {
    // The last block may be short: 1000 frames in blocks of 256 run as 256, 256, 256 and 232.
    const auto count = static_cast<uint32_t>(std::min<int64_t>(blockFrames, frames - start));
    forgeBlock(events, next, start, count);
    {
      // The scope ends the watch right after run(), so that forging the events and handling the
      // responses, which may allocate, are not counted.
      RealtimeWatch watch;
      lilv_instance_run(instance_, count);
    }
    ++runCalls_;
    deliverResponses();
    std::copy_n(left_.begin(), count, out.left.begin() + start);
    std::copy_n(right_.begin(), count, out.right.begin() + start);
  }
  return out;
}

// The block's events as an atom sequence: the MIDI messages that fall in it, and a SoundFont
// asked for since the last block first of all.
void Lv2Host::forgeBlock(const std::vector<TimedMidi>& events, size_t& next, int64_t start,
                         uint32_t frames) {
  lv2_atom_forge_set_buffer(&forge_, reinterpret_cast<uint8_t*>(eventBuffer_.data()),
                            kEventBufferBytes);
  LV2_Atom_Forge_Frame sequence;
  lv2_atom_forge_sequence_head(&forge_, &sequence, 0);
  if (!pendingSoundFont_.empty()) {
    LV2_Atom_Forge_Frame object;
    // At frame 0 and ahead of the MIDI, since times in a sequence must not go backwards.
    lv2_atom_forge_frame_time(&forge_, 0);
    lv2_atom_forge_object(&forge_, &object, 0, map(this, LV2_PATCH__Set));
    lv2_atom_forge_key(&forge_, map(this, LV2_PATCH__property));
    lv2_atom_forge_urid(&forge_, map(this, plugin::kLv2SoundFontUri));
    lv2_atom_forge_key(&forge_, map(this, LV2_PATCH__value));
    lv2_atom_forge_path(&forge_, pendingSoundFont_.c_str(),
                        static_cast<uint32_t>(pendingSoundFont_.size()));
    // Closes the object; without this the MIDI events that follow would be counted into its size.
    lv2_atom_forge_pop(&forge_, &object);
    pendingSoundFont_.clear();
  }
  const LV2_URID midiEvent = map(this, LV2_MIDI__MidiEvent);
  // next carries over from block to block, so events must be sorted by frame. With 256-frame
  // blocks, frame 4807 falls in the one that starts at 4608 and gets time 199; a negative frame is
  // raised to 0.
  for (; next < events.size() && events[next].frame < start + frames; ++next) {
    lv2_atom_forge_frame_time(&forge_, std::max<int64_t>(events[next].frame - start, 0));
    lv2_atom_forge_atom(&forge_, 3, midiEvent);
    lv2_atom_forge_write(&forge_, events[next].bytes.data(), 3);
  }
  lv2_atom_forge_pop(&forge_, &sequence);
}

void Lv2Host::deliverResponses() {
  std::vector<std::vector<uint8_t>> responses;
  // Swapped out first: a job that the plugin schedules from work_response adds to the emptied
  // responses_, not to the list being walked, and its answer is delivered after the next run.
  responses.swap(responses_);
  for (const auto& response : responses)
    worker_->work_response(lilv_instance_get_handle(instance_),
                           static_cast<uint32_t>(response.size()), response.data());
  if (worker_->end_run) worker_->end_run(lilv_instance_get_handle(instance_));
}

LV2_URID Lv2Host::map(LV2_URID_Map_Handle handle, const char* uri) {
  auto* self = static_cast<Lv2Host*>(handle);
  // The next id is the count so far plus one, as 0 is no valid URID: the first URI gets 1 and sits
  // at uris_[0]. A known URI keeps its id.
  auto [it, added] = self->ids_.try_emplace(uri, static_cast<LV2_URID>(self->uris_.size() + 1));
  if (added) self->uris_.push_back(uri);
  return it->second;
}

const char* Lv2Host::unmap(LV2_URID_Unmap_Handle handle, LV2_URID urid) {
  auto* self = static_cast<Lv2Host*>(handle);
  return urid >= 1 && urid <= self->uris_.size() ? self->uris_[urid - 1].c_str() : nullptr;
}

// The job runs at once, as in an offline host, outside the watch on the plugin's run().
LV2_Worker_Status Lv2Host::scheduleWork(LV2_Worker_Schedule_Handle handle, uint32_t size,
                                        const void* data) {
  auto* self = static_cast<Lv2Host*>(handle);
  // The plugin calls this from inside run(), while the watch is on; the pause lasts until the job
  // returns.
  RealtimeWatch pause(false);
  return self->worker_->work(lilv_instance_get_handle(self->instance_), respond, self, size, data);
}

LV2_Worker_Status Lv2Host::respond(LV2_Worker_Respond_Handle handle, uint32_t size,
                                   const void* data) {
  auto* self = static_cast<Lv2Host*>(handle);
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Copied, as the worker's data is only good during the call.
  self->responses_.emplace_back(bytes, bytes + size);
  return LV2_WORKER_SUCCESS;
}

const void* Lv2Host::portValue(const char* symbol, void* user, uint32_t* size, uint32_t* type) {
  auto* self = static_cast<Lv2Host*>(user);
  *size = sizeof(float);
  *type = map(self, LV2_ATOM__Float);
  // lilv reads through the pointer after the return, so it must lead to lasting storage.
  return &self->controls_.at(self->controlIndex_.at(symbol));
}

void Lv2Host::setPortValue(const char* symbol, void* user, const void* value, uint32_t, uint32_t) {
  auto* self = static_cast<Lv2Host*>(user);
  self->setControl(symbol, *static_cast<const float*>(value));
}

std::string Lv2Host::saveState(const std::string& folder) {
  LilvState* state = lilv_state_new_from_instance(plugin_, instance_, &map_, nullptr,
                                                  folder.c_str(), folder.c_str(), folder.c_str(),
                                                  portValue, this, 0, features_.data());
  char* text =
      lilv_state_to_string(world_, &map_, &unmap_, state, "urn:plectrum:test-state", nullptr);
  std::string saved = text;
  lilv_free(text);
  lilv_state_free(state);
  return saved;
}

void Lv2Host::restoreState(const std::string& text) {
  LilvState* state = lilv_state_new_from_string(world_, &map_, text.c_str());
  if (!state) throw std::runtime_error("lilv cannot read the saved state");
  // Port values come back through setPortValue; the plugin's own properties go to its state
  // interface.
  lilv_state_restore(state, instance_, setPortValue, this, 0, features_.data());
  lilv_state_free(state);
}

void Lv2Host::writeWav(const std::string& path, const Stereo& sound, int sampleRate) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
  // libsndfile wants the channels interleaved: frame i goes to 2i and 2i + 1, so right must be at
  // least as long as left.
  std::vector<float> frames(sound.left.size() * 2);
  for (size_t i = 0; i < sound.left.size(); ++i) {
    frames[2 * i] = sound.left[i];
    frames[2 * i + 1] = sound.right[i];
  }
  sf_writef_float(file, frames.data(), static_cast<sf_count_t>(sound.left.size()));
  sf_close(file);
}

Stereo Lv2Host::readWav(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file || info.channels != 2)
    throw std::runtime_error("cannot read " + path + " as stereo: " + sf_strerror(file));
  std::vector<float> frames(static_cast<size_t>(info.frames) * 2);
  sf_readf_float(file, frames.data(), info.frames);
  sf_close(file);
  Stereo sound;
  // Steps one frame at a time, undoing the interleaving; the check for two channels above makes
  // the pairs complete.
  for (size_t i = 0; i < frames.size(); i += 2) {
    sound.left.push_back(frames[i]);
    sound.right.push_back(frames[i + 1]);
  }
  return sound;
}

}  // namespace plectrum::plugin_test
