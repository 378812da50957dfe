// Joining an NSM session when the session manager started plectrum (NSM_URL is set): the
// settings file, the takes and the JACK client's name come from the session, and the sound and
// MIDI go through JACK unless --audio-api says otherwise.
#pragma once

#include <memory>

#include "desktop/program/desktop_program.h"
#include "desktop/session/nsm_client.h"

namespace plectrum {

// nullptr, with the program's options untouched, without NSM_URL or when the session cannot be
// joined (one line on stderr).
std::unique_ptr<desktop::NsmClient> joinSession(const char* argv0,
                                                desktop::ProgramOptions& program);

}  // namespace plectrum
