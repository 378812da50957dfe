// A hang-up (the terminal that started the program closed) ends the program as SIGTERM does.
#pragma once

namespace plectrum {

// SDL turns SIGTERM into a quit event, so the window closes and the settings are written out;
// SIGHUP is passed on as SIGTERM. Before the window opens, both end the program at once.
void quitOnHangUp();

}  // namespace plectrum
