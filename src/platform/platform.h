// The platform services the controller is given. The platform owns them all; the controller
// keeps plain pointers for its lifetime.
#pragma once

#include "platform/ad_sdk.h"
#include "platform/application.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/midi_ports.h"
#include "platform/picking.h"
#include "platform/preference_store.h"
#include "platform/scheduler.h"
#include "platform/sound_options.h"
#include "platform/strummer.h"

namespace plectrum {

struct Platform {
  Application* application = nullptr;
  Input* input = nullptr;
  Picker* picker = nullptr;
  Gui* gui = nullptr;
  PreferenceStore* prefs = nullptr;
  Scheduler* scheduler = nullptr;
  AdSdk* ads = nullptr;
  SoundOptions* sound = nullptr;
  MidiPorts* midi = nullptr;     // none: the options window shows no MIDI rows
  Strummer* strummer = nullptr;  // none: no strum patterns, and a chosen chord is not heard
};

}  // namespace plectrum
