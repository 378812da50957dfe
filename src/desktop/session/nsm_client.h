// plectrum as a client of NSM (New Session Manager), through liblo: when NSM_URL is set it
// announces itself, waits for /nsm/client/open, and keeps its settings, its takes and its JACK
// client name in the session; /nsm/client/save is answered once every setting is on disk.
//
//   auto nsm = NsmClient::connect(url, errors);
//   std::optional<NsmSession> session = nsm->announce(executable, timeout);
//   ... open the store and the JACK client there ...
//   nsm->answerOpen();
//   when nsm->takeSaveRequest():  store.waitUntilSaved(...), nsm->answerSave(ok);
//
// Threads: every call belongs to the main thread; liblo's own thread receives the server's
// messages and hands them over under a lock, and runs the save wake.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

namespace plectrum::desktop {

struct NsmSession {
  std::filesystem::path folder;  // the client's own folder in the session, made if need be
  std::string clientId;          // the session's name for this client
  std::string jackClientName;    // clientId, as JACK may take it
};

class NsmClient {
 public:
  // nullptr, with one line on errors, when the URL cannot be used.
  static std::unique_ptr<NsmClient> connect(const std::string& url, std::ostream& errors);
  ~NsmClient();
  NsmClient(const NsmClient&) = delete;
  NsmClient& operator=(const NsmClient&) = delete;

  // Announces the program and waits for the server to open it; nothing (with one line on errors)
  // when the server refuses, sends an unusable path, or says nothing in time.
  std::optional<NsmSession> announce(const std::string& executable,
                                     std::chrono::milliseconds timeout);
  // Tells the server the session's files are open.
  void answerOpen();

  // Called on liblo's thread when the server asks for a save.
  void setSaveWake(std::function<void()> wake);
  // Whether a save was asked for since the last call.
  bool takeSaveRequest();
  void answerSave(bool saved);

 private:
  NsmClient() = default;
  void reply(const char* path, const char* message);
  // liblo's thread.
  void opened(const std::string& path, const std::string& clientId);
  void saveAsked();
  void refused(const std::string& reason);

  std::ostream* errors_ = nullptr;
  void* server_ = nullptr;   // lo_server_thread
  void* address_ = nullptr;  // lo_address of the session manager
  std::mutex mutex_;         // guards what liblo's thread hands over
  std::condition_variable opened_;
  std::optional<NsmSession> session_;
  std::string refusal_;  // an /error the server sent to the announce
  bool saveAsked_ = false;
  std::function<void()> saveWake_;
};

// The session's folder for this client from the path NSM sends: an absolute path with no "." or
// ".." in it, else nothing. Pure; exposed for tests.
std::optional<std::filesystem::path> sessionFolder(const std::string& path);
// A JACK client name from NSM's client id: its letters, digits, '.', '-' and '_', at most
// `longest` of them; "plectrum" when none is left. Pure; exposed for tests.
std::string jackNameOf(const std::string& clientId, size_t longest);

}  // namespace plectrum::desktop
