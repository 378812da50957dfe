// The sanitizer builds' stand-in for the interposer: their runtime owns malloc, so nothing is
// counted and the tests that need the counts skip.
#include "realtime_watch.h"

namespace plectrum::plugin_test {

bool realtimeWatchAvailable() {
  return false;
}

RealtimeCounts realtimeCounts() {
  return {};
}

RealtimeWatch::RealtimeWatch(bool) : before_(false) {}

RealtimeWatch::~RealtimeWatch() = default;

}  // namespace plectrum::plugin_test
