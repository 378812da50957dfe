// The LV2 instance's saved state: the SoundFont chosen, when it is not Debian's default, kept
// as a path the host may map into its session. The controls are ports, which the host keeps.
#include <lv2/state/state.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "plugin/lv2/lv2_guitar.h"

namespace plectrum::plugin {
namespace {

template <class Feature>
const Feature* featureData(const LV2_Feature* const* features, const char* uri) {
  for (; features && *features; ++features)
    if (std::strcmp((*features)->URI, uri) == 0)
      return static_cast<const Feature*>((*features)->data);
  return nullptr;
}

// A path the host gave, released the way the host asks.
void freeHostPath(const LV2_Feature* const* features, char* path) {
  const auto* freePath = featureData<LV2_State_Free_Path>(features, LV2_STATE__freePath);
  if (freePath) {
    freePath->free_path(freePath->handle, path);
  } else {
    std::free(path);
  }
}

}  // namespace

LV2_State_Status Lv2Guitar::save(LV2_State_Store_Function store, LV2_State_Handle handle,
                                 const LV2_Feature* const* features) {
  const std::string path = chosenSoundFont();
  if (path.empty()) return LV2_STATE_SUCCESS;
  std::string stored = path;
  if (const auto* map = featureData<LV2_State_Map_Path>(features, LV2_STATE__mapPath)) {
    char* abstract = map->abstract_path(map->handle, path.c_str());
    if (abstract) {
      stored = abstract;
      freeHostPath(features, abstract);
    }
  }
  return store(handle, uris_.soundFont, stored.c_str(), stored.size() + 1, uris_.atomPath,
               LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

// Not beside run(): a new SoundFont is rendered here, at once, and takes over at the next block
// (the worker may still hold a job for the instrument heard now, so it deletes that one).
LV2_State_Status Lv2Guitar::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                                    const LV2_Feature* const* features) {
  size_t size = 0;
  uint32_t type = 0;
  uint32_t flags = 0;
  const void* value = retrieve(handle, uris_.soundFont, &size, &type, &flags);
  std::string path;
  if (value && type == uris_.atomPath && size > 0) {
    path.assign(static_cast<const char*>(value), strnlen(static_cast<const char*>(value), size));
    if (const auto* map = featureData<LV2_State_Map_Path>(features, LV2_STATE__mapPath)) {
      char* absolute = map->absolute_path(map->handle, path.c_str());
      if (absolute) {
        path = absolute;
        freeHostPath(features, absolute);
      }
    }
  }
  setChosenSoundFont(path);
  const GuitarInstrument* latest = arrived_ ? arrived_ : instrument_;
  if (path == latest->soundFontPath()) return LV2_STATE_SUCCESS;
  delete arrived_;
  arrived_ = new GuitarInstrument(path, static_cast<GuitarChoice>(askedGuitar_));
  arrivedGuitar_ = askedGuitar_;
  return LV2_STATE_SUCCESS;
}

}  // namespace plectrum::plugin
