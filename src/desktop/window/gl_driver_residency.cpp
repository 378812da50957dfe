// Finds the loaded drivers (Mesa's .../dri/*_dri.so) and opens each again with RTLD_NODELETE,
// which keeps it mapped after the GL library closes it.
#include "desktop/window/gl_driver_residency.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLECTRUM_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLECTRUM_ADDRESS_SANITIZER 1
#endif

namespace plectrum::desktop {

void keepGlDriversLoadedWhenSanitized() {
#ifdef PLECTRUM_ADDRESS_SANITIZER
  std::vector<std::string> drivers;
  // Collected first: opening a library while the loader walks its list could deadlock.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/dri/") != std::string::npos) {
          static_cast<std::vector<std::string>*>(found)->push_back(name);
        }
        return 0;
      },
      &drivers);
  for (const std::string& driver : drivers) {
    dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
#endif
}

}  // namespace plectrum::desktop
