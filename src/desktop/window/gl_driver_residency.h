// Sanitized builds keep the OpenGL drivers loaded until the process ends. Closing the X display
// unloads the driver that the GL library opened for it; LeakSanitizer checks at exit, no longer
// sees the driver's globals, and reports every allocation they still point at as a leak.
#pragma once

namespace plectrum::desktop {

// Marks the loaded OpenGL drivers never to be unloaded; call once a GL context exists. Does
// nothing in builds without AddressSanitizer.
void keepGlDriversLoadedWhenSanitized();

}  // namespace plectrum::desktop
