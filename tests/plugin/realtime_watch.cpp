// The interposer: the executable's malloc family and pthread_mutex_lock stand in front of
// glibc's (the plugin, loaded later, binds to them), count while the thread watches, and pass
// each call on to glibc.
#include "realtime_watch.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace plectrum::plugin_test {
namespace {

thread_local bool watching = false;
thread_local RealtimeCounts counts;

void countAllocation() {
  if (watching) ++counts.allocations;
}

}  // namespace

bool realtimeWatchAvailable() {
  return true;
}

RealtimeCounts realtimeCounts() {
  return counts;
}

RealtimeWatch::RealtimeWatch(bool watch) : before_(watching) {
  watching = watch;
}

RealtimeWatch::~RealtimeWatch() {
  watching = before_;
}

}  // namespace plectrum::plugin_test

using plectrum::plugin_test::countAllocation;

extern "C" {

void* malloc(size_t size) {
  countAllocation();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  countAllocation();
  return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
  countAllocation();
  return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
  countAllocation();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  countAllocation();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  countAllocation();
  *out = __libc_memalign(alignment, size);
  return *out ? 0 : 12;  // ENOMEM
}

void free(void* pointer) {
  if (plectrum::plugin_test::watching && pointer) ++plectrum::plugin_test::counts.frees;
  __libc_free(pointer);
}

// glibc's own, looked up on first use without a guarded static (whose guard may lock).
using MutexCall = int (*)(pthread_mutex_t*);
static MutexCall nextLock = nullptr;
static MutexCall nextTryLock = nullptr;

int pthread_mutex_lock(pthread_mutex_t* mutex) {
  if (!nextLock) nextLock = reinterpret_cast<MutexCall>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
  if (plectrum::plugin_test::watching) ++plectrum::plugin_test::counts.locks;
  return nextLock(mutex);
}

int pthread_mutex_trylock(pthread_mutex_t* mutex) {
  if (!nextTryLock)
    nextTryLock = reinterpret_cast<MutexCall>(dlsym(RTLD_NEXT, "pthread_mutex_trylock"));
  if (plectrum::plugin_test::watching) ++plectrum::plugin_test::counts.locks;
  return nextTryLock(mutex);
}

}  // extern "C"
