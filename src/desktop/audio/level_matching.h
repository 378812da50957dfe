// One loudness for every guitar. Each note is already shaped to a common onset level; a guitar
// with a long, even sustain (the overdriven one) still sounds louder than one that fades, so
// each set as a whole is scaled to a common level over the first half second of its notes.
#pragma once

#include "desktop/audio/sample_bank.h"

namespace plectrum::desktop {

inline constexpr double kLoudnessSeconds = 0.5;
// The mean RMS of a set's notes over kLoudnessSeconds: about the steel-string guitar's own level.
inline constexpr float kTargetSetRms = 0.06f;

// RMS of the first kLoudnessSeconds of a sample (all of it when shorter).
float loudnessOf(const NoteSample& sample);

// Scales every note of the set by one gain towards kTargetSetRms, never lifting a note's peak
// past the shaping's ceiling.
void matchSetLevel(SampleSet& set);

}  // namespace plectrum::desktop
