// The .clap file's entry point: the factory with the one plugin, the plugin's C table, and its
// extensions (audio ports, note ports, parameters, state), each a thin call into the instance.
#include <clap/entry.h>
#include <clap/ext/audio-ports.h>
#include <clap/ext/note-ports.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/plugin-factory.h>
#include <clap/plugin.h>

#include <cstdio>
#include <cstring>

#include "plugin/clap/clap_guitar.h"
#include "plugin/plugin_identity.h"

namespace plectrum::plugin {
namespace {

const char* kFeatures[] = {CLAP_PLUGIN_FEATURE_INSTRUMENT, CLAP_PLUGIN_FEATURE_STEREO, nullptr};

const clap_plugin_descriptor_t kDescriptor = {
    .clap_version = CLAP_VERSION_INIT,
    .id = kClapId,
    .name = kPluginName,
    .vendor = kPluginVendor,
    .url = "",
    .manual_url = "",
    .support_url = "",
    .version = PLECTRUM_VERSION,
    .description = kPluginDescription,
    .features = kFeatures,
};

// The instance hangs off the plugin table the host holds.
struct Instance {
  clap_plugin_t plugin;
  const clap_host_t* host;
  ClapGuitar* guitar = nullptr;
};

ClapGuitar& self(const clap_plugin_t* plugin) {
  return *static_cast<Instance*>(plugin->plugin_data)->guitar;
}

// Main thread: renders the samples before it returns, so the first block sounds.
bool init(const clap_plugin_t* plugin) {
  auto* instance = static_cast<Instance*>(plugin->plugin_data);
  instance->guitar = new ClapGuitar(instance->host);
  return true;
}

// Main thread, deactivated: deletes every instrument the instance holds.
void destroy(const clap_plugin_t* plugin) {
  auto* instance = static_cast<Instance*>(plugin->plugin_data);
  delete instance->guitar;
  delete instance;
}

// Main thread, not processing: sets the rate converter up.
bool activate(const clap_plugin_t* plugin, double sampleRate, uint32_t, uint32_t) {
  return self(plugin).activate(sampleRate);
}

// Main thread: nothing to release; the instrument stays for the next activation.
void deactivate(const clap_plugin_t*) {}

// Audio thread.
bool startProcessing(const clap_plugin_t*) {
  return true;
}

// Audio thread: every note ends, nothing is allocated or locked.
void stopProcessing(const clap_plugin_t* plugin) {
  self(plugin).reset();
}

// Audio thread: every note ends, nothing is allocated or locked.
void reset(const clap_plugin_t* plugin) {
  self(plugin).reset();
}

// Audio thread: never allocates, locks, waits or does I/O.
clap_process_status process(const clap_plugin_t* plugin, const clap_process_t* process) {
  return self(plugin).process(*process);
}

// Main thread, when process() asked: deletes a retired instrument, asks for a new guitar.
void onMainThread(const clap_plugin_t* plugin) {
  self(plugin).onMainThread();
}

// Audio ports (main thread): one stereo output.
uint32_t audioPortCount(const clap_plugin_t*, bool isInput) {
  return isInput ? 0 : 1;
}

bool audioPort(const clap_plugin_t*, uint32_t index, bool isInput, clap_audio_port_info_t* info) {
  if (isInput || index != 0) return false;
  *info = {};
  info->id = 0;
  std::snprintf(info->name, sizeof info->name, "Output");
  info->flags = CLAP_AUDIO_PORT_IS_MAIN;
  info->channel_count = 2;
  info->port_type = CLAP_PORT_STEREO;
  info->in_place_pair = CLAP_INVALID_ID;
  return true;
}

const clap_plugin_audio_ports_t kAudioPorts = {audioPortCount, audioPort};

// Note ports (main thread): one input, CLAP notes or MIDI.
uint32_t notePortCount(const clap_plugin_t*, bool isInput) {
  return isInput ? 1 : 0;
}

bool notePort(const clap_plugin_t*, uint32_t index, bool isInput, clap_note_port_info_t* info) {
  if (!isInput || index != 0) return false;
  *info = {};
  info->id = 0;
  info->supported_dialects = CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI;
  info->preferred_dialect = CLAP_NOTE_DIALECT_MIDI;
  std::snprintf(info->name, sizeof info->name, "Notes");
  return true;
}

const clap_plugin_note_ports_t kNotePorts = {notePortCount, notePort};

// Parameters: main thread, but flush, which runs on the audio thread while active and then
// allocates, locks and waits for nothing either.
uint32_t paramCount(const clap_plugin_t*) {
  return kControlCount;
}

bool paramInfo(const clap_plugin_t* plugin, uint32_t index, clap_param_info_t* info) {
  return self(plugin).paramInfo(index, *info);
}

bool paramValue(const clap_plugin_t* plugin, clap_id id, double* value) {
  return self(plugin).paramValue(id, *value);
}

bool paramText(const clap_plugin_t* plugin, clap_id id, double value, char* text, uint32_t size) {
  return self(plugin).paramText(id, value, text, size);
}

bool paramFromText(const clap_plugin_t* plugin, clap_id id, const char* text, double* value) {
  return self(plugin).paramFromText(id, text, *value);
}

void paramFlush(const clap_plugin_t* plugin, const clap_input_events_t* in,
                const clap_output_events_t*) {
  self(plugin).flush(in);
}

const clap_plugin_params_t kParams = {paramCount, paramInfo,     paramValue,
                                      paramText,  paramFromText, paramFlush};

// State: main thread; a load may render a new SoundFont there.
bool stateSave(const clap_plugin_t* plugin, const clap_ostream_t* stream) {
  return self(plugin).save(*stream);
}

bool stateLoad(const clap_plugin_t* plugin, const clap_istream_t* stream) {
  return self(plugin).load(*stream);
}

const clap_plugin_state_t kState = {stateSave, stateLoad};

// Any thread: static tables.
const void* extension(const clap_plugin_t*, const char* id) {
  if (std::strcmp(id, CLAP_EXT_AUDIO_PORTS) == 0) return &kAudioPorts;
  if (std::strcmp(id, CLAP_EXT_NOTE_PORTS) == 0) return &kNotePorts;
  if (std::strcmp(id, CLAP_EXT_PARAMS) == 0) return &kParams;
  if (std::strcmp(id, CLAP_EXT_STATE) == 0) return &kState;
  return nullptr;
}

// The factory: any thread, but the plugin it makes is the main thread's.
uint32_t pluginCount(const clap_plugin_factory_t*) {
  return 1;
}

const clap_plugin_descriptor_t* pluginDescriptor(const clap_plugin_factory_t*, uint32_t index) {
  return index == 0 ? &kDescriptor : nullptr;
}

const clap_plugin_t* createPlugin(const clap_plugin_factory_t*, const clap_host_t* host,
                                  const char* id) {
  if (!clap_version_is_compatible(host->clap_version) || std::strcmp(id, kClapId) != 0)
    return nullptr;
  auto* instance = new Instance{.plugin = {}, .host = host};
  instance->plugin = {.desc = &kDescriptor,
                      .plugin_data = instance,
                      .init = init,
                      .destroy = destroy,
                      .activate = activate,
                      .deactivate = deactivate,
                      .start_processing = startProcessing,
                      .stop_processing = stopProcessing,
                      .reset = reset,
                      .process = process,
                      .get_extension = extension,
                      .on_main_thread = onMainThread};
  return &instance->plugin;
}

const clap_plugin_factory_t kFactory = {pluginCount, pluginDescriptor, createPlugin};

// The entry: main thread, nothing to set up or tear down.
bool entryInit(const char*) {
  return true;
}

void entryDeinit() {}

const void* entryFactory(const char* id) {
  return std::strcmp(id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &kFactory : nullptr;
}

}  // namespace
}  // namespace plectrum::plugin

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry = {
    .clap_version = CLAP_VERSION_INIT,
    .init = plectrum::plugin::entryInit,
    .deinit = plectrum::plugin::entryDeinit,
    .get_factory = plectrum::plugin::entryFactory,
};
