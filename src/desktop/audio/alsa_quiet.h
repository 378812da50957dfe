// Keeps the ALSA library's own diagnostics off stderr. On a machine without a sound card it
// prints a dozen lines while SDL probes it; the program reports the outcome in one line itself.
#pragma once

namespace plectrum::desktop {

// Installs a silent error handler in libasound if the library is present (it is looked up at
// run time, as SDL does, so nothing links against it). Safe to call more than once.
void quietAlsaDiagnostics();

}  // namespace plectrum::desktop
