// Silences libasound's error printing through its public handler hook, found with dlsym.
#include "desktop/audio/alsa_quiet.h"

#include <dlfcn.h>

#include <mutex>

namespace plectrum::desktop {
namespace {

// The shape of libasound's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsaDiagnostics() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Kept open for the program's life, so the handler stays installed when SDL loads it too.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(ignoreAlsaError);
  });
}

}  // namespace plectrum::desktop
