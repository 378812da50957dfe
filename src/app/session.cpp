// The session's places for plectrum's files.
#include "app/session.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace plectrum {
namespace {

// The server sends the open at once; a session manager that says nothing for this long has
// failed, and the program runs outside the session.
constexpr auto kOpenTimeout = std::chrono::seconds(10);

}  // namespace

std::unique_ptr<desktop::NsmClient> joinSession(const char* argv0,
                                                desktop::ProgramOptions& program) {
  const char* url = std::getenv("NSM_URL");
  if (!url || !*url) return nullptr;
  std::unique_ptr<desktop::NsmClient> client = desktop::NsmClient::connect(url, std::cerr);
  if (!client) return nullptr;
  std::string executable = std::filesystem::path(argv0).filename().string();
  std::optional<desktop::NsmSession> session = client->announce(executable, kOpenTimeout);
  if (!session) return nullptr;
  program.storePath = session->folder / "settings.db";
  program.takesFolder = session->folder / "takes";
  program.jackClientName = session->jackClientName;
  program.midi.clientName = session->jackClientName;
  if (!program.audioApi) program.audioApi = desktop::AudioApi::kJack;
  return client;
}

}  // namespace plectrum
