// The interposer: the executable's malloc family and pthread_mutex_lock stand in front of
// glibc's (the plugin, loaded later, binds to them), count while the thread watches, and pass
// each call on to glibc.
#include "realtime_watch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>

#include <cstdarg>
#include <cstddef>
#include <cstdio>

extern "C" {
// glibc's allocator under its internal names. Linking to these directly spares the malloc family a
// dlsym lookup, which may itself allocate and so come back into the malloc below before it has
// anything to pass the call on to.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace plectrum::plugin_test {
namespace {

// The flag and the counts are per thread, so they need no lock or atomic, and a call made on
// another thread never shows in the counts of the watching one.
thread_local bool watching = false;
thread_local RealtimeCounts counts;

void countAllocation() {
  if (watching) ++counts.allocations;
}

void countIo() {
  if (watching) ++counts.io;
}

// glibc's own of a call, looked up on first use (see resolveAll(), which makes that first use
// happen as the executable starts, outside any watch: a lookup may allocate).
template <class Call>
Call next(Call& slot, const char* name) {
  // RTLD_NEXT searches the libraries after the executable, so it finds the definition these
  // wrappers hide rather than the wrapper itself. A filled slot is used as it stands.
  if (!slot) slot = reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
  return slot;
}

}  // namespace

bool realtimeWatchAvailable() {
  return true;
}

// A copy of running totals that nothing here resets: to measure one stretch, subtract a reading
// taken before it from one taken after.
RealtimeCounts realtimeCounts() {
  return counts;
}

// Keeps the outer state before replacing it. With a watch on, a scope built with false stops the
// counting, and its end turns it on again. Scopes must therefore end in reverse order, on the
// thread that began them.
RealtimeWatch::RealtimeWatch(bool watch) : before_(watching) {
  watching = watch;
}

RealtimeWatch::~RealtimeWatch() {
  watching = before_;
}

}  // namespace plectrum::plugin_test

using plectrum::plugin_test::countAllocation;
using plectrum::plugin_test::countIo;
using plectrum::plugin_test::next;

extern "C" {

void* malloc(size_t size) {
  countAllocation();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  countAllocation();
  return __libc_calloc(count, size);
}

// Counts as one allocation and no free, even when the block moves, since glibc releases the old
// one without passing through free() below.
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

// Reports failure by its return value. The result is stored either way, so a failed call leaves
// null in *out.
int posix_memalign(void** out, size_t alignment, size_t size) {
  countAllocation();
  *out = __libc_memalign(alignment, size);
  return *out ? 0 : 12;  // ENOMEM
}

// Freeing null does nothing, so it is not counted.
void free(void* pointer) {
  if (plectrum::plugin_test::watching && pointer) ++plectrum::plugin_test::counts.frees;
  __libc_free(pointer);
}

// glibc's own, in plain pointers rather than guarded statics (whose guard may lock).
using MutexCall = int (*)(pthread_mutex_t*);
static MutexCall nextLock = nullptr;
static MutexCall nextTryLock = nullptr;

// Counted before the call, so an uncontended lock counts as much as one that waits.
int pthread_mutex_lock(pthread_mutex_t* mutex) {
  if (plectrum::plugin_test::watching) ++plectrum::plugin_test::counts.locks;
  return next(nextLock, "pthread_mutex_lock")(mutex);
}

// An attempt counts even if the mutex is busy and is not taken.
int pthread_mutex_trylock(pthread_mutex_t* mutex) {
  if (plectrum::plugin_test::watching) ++plectrum::plugin_test::counts.locks;
  return next(nextTryLock, "pthread_mutex_trylock")(mutex);
}

using OpenCall = int (*)(const char*, int, ...);
static OpenCall nextOpen = nullptr;
int open(const char* path, int flags, ...) {
  countIo();
  va_list rest;
  va_start(rest, flags);
  // The third argument is there only if the caller passed one: plain O_RDONLY reads none and hands
  // on 0, while O_CREAT takes the caller's mode.
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
  va_end(rest);
  return next(nextOpen, "open")(path, flags, mode);
}

using FopenCall = FILE* (*)(const char*, const char*);
static FopenCall nextFopen = nullptr;
// Adds one per call: glibc opens the file internally, not through the open() above.
FILE* fopen(const char* path, const char* mode) {
  countIo();
  return next(nextFopen, "fopen")(path, mode);
}

using ReadCall = ssize_t (*)(int, void*, size_t);
static ReadCall nextRead = nullptr;
ssize_t read(int fd, void* buffer, size_t size) {
  countIo();
  return next(nextRead, "read")(fd, buffer, size);
}

using WriteCall = ssize_t (*)(int, const void*, size_t);
static WriteCall nextWrite = nullptr;
ssize_t write(int fd, const void* buffer, size_t size) {
  countIo();
  return next(nextWrite, "write")(fd, buffer, size);
}

using FwriteCall = size_t (*)(const void*, size_t, size_t, FILE*);
static FwriteCall nextFwrite = nullptr;
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
  countIo();
  return next(nextFwrite, "fwrite")(data, size, count, stream);
}

using FputsCall = int (*)(const char*, FILE*);
static FputsCall nextFputs = nullptr;
int fputs(const char* text, FILE* stream) {
  countIo();
  return next(nextFputs, "fputs")(text, stream);
}

using VfprintfCall = int (*)(FILE*, const char*, va_list);
static VfprintfCall nextVfprintf = nullptr;
int vfprintf(FILE* stream, const char* format, va_list arguments) {
  countIo();
  return next(nextVfprintf, "vfprintf")(stream, format, arguments);
}

// What _FORTIFY_SOURCE (Debian's release flags) turns the calls above into.
int __open_2(const char* path, int flags) {
  // Shares the slot of open(), as this form differs only in carrying no mode.
  countIo();
  return next(nextOpen, "open")(path, flags);
}

using ReadCheckCall = ssize_t (*)(int, void*, size_t, size_t);
static ReadCheckCall nextReadCheck = nullptr;
// `room` is the buffer's known size, handed on so that glibc still makes its overflow check.
ssize_t __read_chk(int fd, void* buffer, size_t size, size_t room) {
  countIo();
  return next(nextReadCheck, "__read_chk")(fd, buffer, size, room);
}

using VfprintfCheckCall = int (*)(FILE*, int, const char*, va_list);
static VfprintfCheckCall nextVfprintfCheck = nullptr;
int __vfprintf_chk(FILE* stream, int flag, const char* format, va_list arguments) {
  countIo();
  return next(nextVfprintfCheck, "__vfprintf_chk")(stream, flag, format, arguments);
}

// Variadic arguments can't be forwarded as they are, so they go on as a va_list. Calling glibc's
// function through the slot, not the wrapper above, keeps this at one count.
int __fprintf_chk(FILE* stream, int flag, const char* format, ...) {
  countIo();
  va_list arguments;
  va_start(arguments, format);
  const int written = next(nextVfprintfCheck, "__vfprintf_chk")(stream, flag, format, arguments);
  va_end(arguments);
  return written;
}

// Each slot used above needs its line here. One left out would be looked up at its first call,
// perhaps under a watch, and the lookup's own allocations or locks would be charged to the plugin.
__attribute__((constructor)) static void resolveAll() {
  next(nextLock, "pthread_mutex_lock");
  next(nextTryLock, "pthread_mutex_trylock");
  next(nextOpen, "open");
  next(nextFopen, "fopen");
  next(nextRead, "read");
  next(nextWrite, "write");
  next(nextFwrite, "fwrite");
  next(nextFputs, "fputs");
  next(nextVfprintf, "vfprintf");
  next(nextReadCheck, "__read_chk");
  next(nextVfprintfCheck, "__vfprintf_chk");
}

// Goes through the vfprintf slot for the same reason as __fprintf_chk: one call, one count.
int fprintf(FILE* stream, const char* format, ...) {
  countIo();
  va_list arguments;
  va_start(arguments, format);
  const int written = next(nextVfprintf, "vfprintf")(stream, format, arguments);
  va_end(arguments);
  return written;
}

}  // extern "C"
