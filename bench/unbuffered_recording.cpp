// Preloaded into a program that records through SDL's disk audio driver: the recording file
// ($SDL_DISKAUDIOFILE) is opened unbuffered, so each buffer SDL hands the "device" reaches the
// file at once, and the file's growth shows when each buffer was written. (SDL writes it through
// stdio, whose buffer would otherwise hold back one or two audio buffers.)
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using OpenFunction = FILE* (*)(const char*, const char*);

FILE* openUnbuffered(const char* name, const char* path, const char* mode) {
  auto open = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, name));
  FILE* file = open(path, mode);
  const char* recording = std::getenv("SDL_DISKAUDIOFILE");
  if (file && recording && std::strcmp(path, recording) == 0) {
    std::setvbuf(file, nullptr, _IONBF, 0);
  }
  return file;
}

}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
  return openUnbuffered("fopen", path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
  return openUnbuffered("fopen64", path, mode);
}
