// The URIDs the LV2 face compares events and state against, mapped once at instantiation.
#pragma once

#include <lv2/atom/atom.h>
#include <lv2/midi/midi.h>
#include <lv2/patch/patch.h>
#include <lv2/urid/urid.h>

#include "plugin/plugin_identity.h"

namespace plectrum::plugin {

// Turns the URIs into the integers this host's map gives them, so later code compares numbers
// instead of strings. The map is borrowed for the constructor alone, and the numbers mean nothing
// outside that host. State is stored under soundFont with atomPath as its type.
struct Lv2Uris {
  explicit Lv2Uris(const LV2_URID_Map& map)
      : atomPath(map.map(map.handle, LV2_ATOM__Path)),
        atomUrid(map.map(map.handle, LV2_ATOM__URID)),
        atomObject(map.map(map.handle, LV2_ATOM__Object)),
        midiEvent(map.map(map.handle, LV2_MIDI__MidiEvent)),
        patchSet(map.map(map.handle, LV2_PATCH__Set)),
        patchProperty(map.map(map.handle, LV2_PATCH__property)),
        patchValue(map.map(map.handle, LV2_PATCH__value)),
        soundFont(map.map(map.handle, kLv2SoundFontUri)) {}

  LV2_URID atomPath, atomUrid, atomObject, midiEvent, patchSet, patchProperty, patchValue,
      soundFont;
};

}  // namespace plectrum::plugin
