// Catches what a plugin's audio callback must never do: the test executable interposes malloc
// and its kin, pthread_mutex_lock, and the C library's file and stream calls, and counts the
// calls a thread makes while it watches.
// The hosts watch only around the plugin's run()/process(), and pause the watch for a worker job
// they run at once inside it.
#pragma once

#include <cstdint>

namespace plectrum::plugin_test {

struct RealtimeCounts {
  int64_t allocations = 0;  // malloc, calloc, realloc, aligned allocations (operator new too)
  int64_t frees = 0;
  int64_t locks = 0;  // pthread_mutex_lock and trylock
  int64_t io = 0;     // open, fopen, read, write, fwrite, fputs, fprintf, vfprintf (and fortified)
};

// False where the interposer is not built in (the sanitizer builds bring their own malloc).
bool realtimeWatchAvailable();

// This thread's counts since the start.
RealtimeCounts realtimeCounts();

// Watches the calling thread for the life of the scope; nests, and a pause inside stops it.
class RealtimeWatch {
 public:
  explicit RealtimeWatch(bool watching = true);
  ~RealtimeWatch();
  RealtimeWatch(const RealtimeWatch&) = delete;
  RealtimeWatch& operator=(const RealtimeWatch&) = delete;

 private:
  [[maybe_unused]] bool before_;  // the watch outside this one; unused without the interposer
};

}  // namespace plectrum::plugin_test
