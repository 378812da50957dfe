// One loudness for every guitar. Each note is already shaped to a common onset level; a guitar
// with a long, even sustain (the overdriven one) still sounds louder than one that fades, so
// each later guitar's set as a whole is scaled to the loudness of the first one rendered, over
// the first half second of its notes. The first set keeps its level, so its notes can be heard
// while the others are still rendering. The bank's thread only.
#pragma once

#include "engine/sample_bank.h"

namespace plectrum::engine {

inline constexpr double kLoudnessSeconds = 0.5;

// RMS of the first kLoudnessSeconds of a sample (all of it when shorter).
float loudnessOf(const NoteSample& sample);
// The mean of that over the set's notes.
float loudnessOf(const SampleSet& set);

// Scales every note of the set by one gain towards `target`, never lifting a note's peak past
// the shaping's ceiling.
void matchSetLevel(SampleSet& set, float target);

}  // namespace plectrum::engine
