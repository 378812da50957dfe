// The bundle's entry point: the LV2 descriptor and the extension interfaces (state and worker),
// each a thin call into the instance.
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/worker/worker.h>

#include <cstring>

#include "plugin/lv2/lv2_guitar.h"
#include "plugin/plugin_identity.h"

namespace plectrum::plugin {
namespace {

Lv2Guitar* self(LV2_Handle handle) {
  return static_cast<Lv2Guitar*>(handle);
}

// Instantiation thread: renders the samples before it returns.
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const* features) {
  return Lv2Guitar::create(sampleRate, features);
}

// Audio thread (or before activation): stores the pointer, nothing more.
void connectPort(LV2_Handle handle, uint32_t port, void* data) {
  self(handle)->connect(port, data);
}

// Audio thread: never allocates, locks, waits or does I/O.
void run(LV2_Handle handle, uint32_t frames) {
  self(handle)->run(frames);
}

// Instantiation thread, never beside run(): ends every note.
void deactivate(LV2_Handle handle) {
  self(handle)->deactivate();
}

// Instantiation thread, once the host's worker has stopped.
void cleanup(LV2_Handle handle) {
  delete self(handle);
}

// The host's worker thread (or inside run() in an offline host): may block and render.
LV2_Worker_Status work(LV2_Handle handle, LV2_Worker_Respond_Function respond,
                       LV2_Worker_Respond_Handle respondHandle, uint32_t size, const void* data) {
  return self(handle)->work(respond, respondHandle, size, data);
}

// Audio thread, after run(): never allocates, locks, waits or does I/O.
LV2_Worker_Status workResponse(LV2_Handle handle, uint32_t size, const void* data) {
  return self(handle)->workResponse(size, data);
}

// Any thread but an instantiation one, maybe beside run(): a short lock shared with the worker.
LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state,
                      uint32_t, const LV2_Feature* const* features) {
  return self(handle)->save(store, state, features);
}

// Instantiation thread, never beside run(): may render a new SoundFont.
LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                         LV2_State_Handle state, uint32_t, const LV2_Feature* const* features) {
  return self(handle)->restore(retrieve, state, features);
}

// Any thread: static tables.
const void* extensionData(const char* uri) {
  static const LV2_Worker_Interface worker = {work, workResponse, nullptr};
  static const LV2_State_Interface state = {save, restore};
  if (std::strcmp(uri, LV2_WORKER__interface) == 0) return &worker;
  if (std::strcmp(uri, LV2_STATE__interface) == 0) return &state;
  return nullptr;
}

const LV2_Descriptor kDescriptor = {kLv2Uri, instantiate, connectPort, nullptr,
                                    run,     deactivate,  cleanup,     extensionData};

}  // namespace
}  // namespace plectrum::plugin

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  return index == 0 ? &plectrum::plugin::kDescriptor : nullptr;
}
