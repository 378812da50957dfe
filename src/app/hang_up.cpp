// SIGHUP passed on as SIGTERM; raise() may be called from a signal handler.
#include "app/hang_up.h"

#include <csignal>

namespace plectrum {

namespace {

extern "C" void passOnAsTerminate(int) {
  std::raise(SIGTERM);
}

}  // namespace

void quitOnHangUp() {
  struct sigaction hangUp {};
  hangUp.sa_handler = passOnAsTerminate;
  sigemptyset(&hangUp.sa_mask);
  hangUp.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &hangUp, nullptr);
}

}  // namespace plectrum
