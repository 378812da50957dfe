// The NSM protocol over liblo: announce, open, save, and the paths and names taken from them.
#include "desktop/session/nsm_client.h"

#include <jack/jack.h>
#include <lo/lo.h>
#include <unistd.h>

#include <cctype>
#include <system_error>
#include <utility>

namespace plectrum::desktop {
namespace {

// Both numbers go out in the announce, ahead of the process id that ends its arguments.
constexpr int kApiMajor = 1, kApiMinor = 2;

// The class holds the server thread as void*, which keeps liblo's types out of the header; calls
// into liblo cast it back here.
lo_server_thread serverOf(void* server) {
  return static_cast<lo_server_thread>(server);
}

// An empty handler drops liblo's own messages; connect tells a failure from the null result and
// reports it itself.
void ignoreLoError(int, const char*, const char*) {}

// A string argument: liblo packs arguments at four bytes, so the union is not read as such.
const char* text(lo_arg* argument) {
  return reinterpret_cast<const char*>(argument);
}

}  // namespace

// The path is walked part by part as written, since std::filesystem::path does not normalise on
// construction: "/nsm/set/a" passes, while "/nsm/../a" and "nsm/a" give nothing.
std::optional<std::filesystem::path> sessionFolder(const std::string& path) {
  std::filesystem::path folder(path);
  if (path.empty() || !folder.is_absolute()) return std::nullopt;
  for (const std::filesystem::path& part : folder) {
    if (part == "." || part == "..") return std::nullopt;
  }
  return folder;
}

// Unusable characters are skipped and do not count towards the limit: "my synth/2" with longest 5
// gives "mysyn".
std::string jackNameOf(const std::string& clientId, size_t longest) {
  std::string name;
  // The unsigned type matters: std::isalnum is undefined for the negative values a plain char can
  // hold for bytes above 127.
  for (unsigned char c : clientId) {
    if (name.size() == longest) break;
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') name += static_cast<char>(c);
  }
  return name.empty() ? "plectrum" : name;
}

std::unique_ptr<NsmClient> NsmClient::connect(const std::string& url, std::ostream& errors) {
  std::unique_ptr<NsmClient> client(new NsmClient());
  client->errors_ = &errors;
  client->address_ = lo_address_new_from_url(url.c_str());
  // Any free UDP port: the server answers to the one the announce came from.
  lo_server_thread server = lo_server_thread_new(nullptr, ignoreLoError);
  if (!client->address_ || !server) {
    errors << "plectrum: cannot reach the session manager at NSM_URL '" << url << "'\n";
    // The client does not own the server yet, so it is freed by hand; its destructor frees the
    // address, if there is one.
    if (server) lo_server_thread_free(server);
    return nullptr;
  }
  client->server_ = server;
  // The handlers get the bare client pointer, which stays valid when the unique_ptr is moved out
  // to the caller. Returning 0 tells liblo the message is dealt with.
  lo_server_thread_add_method(
      server, "/nsm/client/open", "sss",
      [](const char*, const char*, lo_arg** argv, int, lo_message, void* self) {
        static_cast<NsmClient*>(self)->opened(text(argv[0]), text(argv[2]));
        return 0;
      },
      client.get());
  lo_server_thread_add_method(
      server, "/nsm/client/save", "",
      [](const char*, const char*, lo_arg**, int, lo_message, void* self) {
        static_cast<NsmClient*>(self)->saveAsked();
        return 0;
      },
      client.get());
  // The answer to the announce says nothing plectrum needs.
  lo_server_thread_add_method(
      server, "/reply", nullptr,
      [](const char*, const char*, lo_arg**, int, lo_message, void*) { return 0; }, nullptr);
  // An /error answering the announce: the server will not have plectrum.
  lo_server_thread_add_method(
      server, "/error", "sis",
      [](const char*, const char*, lo_arg** argv, int, lo_message, void* self) {
        // Only an error about the announce ends the wait there; errors about other messages are
        // swallowed.
        if (std::string(text(argv[0])) == "/nsm/server/announce") {
          static_cast<NsmClient*>(self)->refused(text(argv[2]));
        }
        return 0;
      },
      client.get());
  // Started last, so that no message can arrive before its handler is registered.
  lo_server_thread_start(server);
  return client;
}

NsmClient::~NsmClient() {
  // Freeing the server thread stops it, so it comes first: its handlers use the address, the mutex
  // and the other members.
  if (server_) lo_server_thread_free(serverOf(server_));
  if (address_) lo_address_free(static_cast<lo_address>(address_));
}

// Sends the announce from the listening server's socket, then sleeps until opened() or refused()
// has left a result. Main thread only, as it blocks for up to the timeout.
std::optional<NsmSession> NsmClient::announce(const std::string& executable,
                                              std::chrono::milliseconds timeout) {
  lo_send_from(static_cast<lo_address>(address_), lo_server_thread_get_server(serverOf(server_)),
               LO_TT_IMMEDIATE, "/nsm/server/announce", "sssiii", "Plectrum", ":",
               executable.c_str(), kApiMajor, kApiMinor, static_cast<int>(getpid()));
  std::unique_lock lock(mutex_);
  // The answer may come before this wait begins; the predicate looks at the stored result first,
  // so a notification already sent is not missed.
  if (!opened_.wait_for(lock, timeout, [&] { return session_ || !refusal_.empty(); })) {
    *errors_ << "plectrum: the session manager did not open the session; running without it\n";
    return std::nullopt;
  }
  if (!session_) {
    *errors_ << "plectrum: cannot join the session (" << refusal_ << "); running without it\n";
    return std::nullopt;
  }
  return session_;
}

void NsmClient::answerOpen() {
  reply("/nsm/client/open", "OK");
}

bool NsmClient::takeSaveRequest() {
  std::lock_guard lock(mutex_);
  // Reads and clears the flag in one step under the lock, so a request arriving just after is kept
  // for the next call. Several requests between two calls count as one.
  return std::exchange(saveAsked_, false);
}

void NsmClient::answerSave(bool saved) {
  if (saved) {
    reply("/nsm/client/save", "OK");
    return;
  }
  lo_send_from(static_cast<lo_address>(address_), lo_server_thread_get_server(serverOf(server_)),
               LO_TT_IMMEDIATE, "/error", "sis", "/nsm/client/save", -1,
               "the settings could not be written");
}

void NsmClient::reply(const char* path, const char* message) {
  lo_send_from(static_cast<lo_address>(address_), lo_server_thread_get_server(serverOf(server_)),
               LO_TT_IMMEDIATE, "/reply", "ss", path, message);
}

// liblo's thread; takes the short lock, never waits for the main thread. The folder is made
// here, so that a path that cannot be used is refused at once.
void NsmClient::opened(const std::string& path, const std::string& clientId) {
  std::optional<std::filesystem::path> folder = sessionFolder(path);
  std::error_code error;
  // Done before the lock is taken, so a slow disk does not hold up the main thread. A folder that
  // already exists is no error.
  if (folder) std::filesystem::create_directories(*folder, error);
  std::lock_guard lock(mutex_);
  if (!folder || error) {
    refusal_ = "cannot use the session path '" + path + "'";
    lo_send_from(static_cast<lo_address>(address_), lo_server_thread_get_server(serverOf(server_)),
                 LO_TT_IMMEDIATE, "/error", "sis", "/nsm/client/open", -9, refusal_.c_str());
  } else if (!session_) {
    // Only the first usable open fills the session; a later one leaves it as it is. JACK's size
    // counts the closing null character, so a size of 64 leaves 63 for the name.
    session_ = NsmSession{
        .folder = *folder,
        .clientId = clientId,
        .jackClientName = jackNameOf(clientId, static_cast<size_t>(jack_client_name_size() - 1))};
  }
  opened_.notify_all();
}

void NsmClient::setSaveWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  saveWake_ = std::move(wake);
}

// liblo's thread: the main thread writes and answers.
void NsmClient::saveAsked() {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    saveAsked_ = true;
    // The wake is copied out and called after the lock is released, because it may call
    // takeSaveRequest, which takes the same non-recursive mutex. The flag is already set by then.
    wake = saveWake_;
  }
  if (wake) wake();
}

void NsmClient::refused(const std::string& reason) {
  std::lock_guard lock(mutex_);
  refusal_ = reason;
  opened_.notify_all();
}

}  // namespace plectrum::desktop
