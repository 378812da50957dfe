// Who the plugin is to a host: its URI and CLAP id, its name and vendor. The LV2 URI comes from
// the build (src/plugin/CMakeLists.txt), which writes the bundle's description with it too.
#pragma once

namespace plectrum::plugin {

inline constexpr const char* kLv2Uri = PLECTRUM_LV2_URI;
// The SoundFont the samples are rendered from: an LV2 parameter and a key of the saved state.
inline constexpr const char* kLv2SoundFontUri = PLECTRUM_LV2_URI "#soundFont";
inline constexpr const char* kClapId = "plectrum.guitar";
inline constexpr const char* kPluginName = "plectrum";
inline constexpr const char* kPluginVendor = "The plectrum developers";
inline constexpr const char* kPluginDescription =
    "A six-string guitar: MIDI notes played on the strings a guitarist would use";

}  // namespace plectrum::plugin
