// Lifts the calling thread (the audio thread) above the drawing threads, so that a frame drawn
// right after a press (software GL starts one rasteriser thread per core) cannot hold up the
// buffer that carries the note. A real-time slot where the system grants one, else the best
// nice value the limits allow, else nothing: the program plays on as before.
#pragma once

namespace plectrum::desktop {

enum class AudioThreadPriority { kNormal, kRaisedNice, kRealTime };

AudioThreadPriority raiseAudioThreadPriority();
// Whether a thread of this process would get the real-time slot (asked on a thread of its own
// that ends at once).
bool realTimeAllowed();
const char* describe(AudioThreadPriority priority);

}  // namespace plectrum::desktop
