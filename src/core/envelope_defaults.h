// The volume envelope's defaults, each named once: the values the controller is built with,
// start-up's defaults for keys the store lacks, and what the options screen's reset writes.
#pragma once

namespace plectrum {

inline constexpr float kDefaultStartAttackVolume = 0.9f;
inline constexpr float kDefaultVolumeAttackStep = 0.1f;
// Start-up's release step when the store holds none.
inline constexpr float kStartUpVolumeReleaseStep = 0.02f;
// The release step the controller is built with, which the options screen's reset restores.
inline constexpr float kInitialVolumeReleaseStep = 0.05f;

}  // namespace plectrum
