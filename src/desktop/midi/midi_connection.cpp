// RtMidi behind plectrum's MIDI connection. RtMidi reports trouble through an error callback
// (and, while an object is being made, on std::cerr before it throws); the libraries under it
// print their own diagnostics. All of that is caught here and turned into one reason.
#include "desktop/midi/midi_connection.h"

#include <RtMidi.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <sstream>
#include <utility>

#include "desktop/audio/alsa_quiet.h"

namespace plectrum::desktop {
namespace {

// Keeps one RtMidi object for input and one for output, both on the first system tried that
// answers. Once the pair exists, RtMidi reports trouble through recordError(), which leaves its
// text in lastError_; opening a port therefore means emptying that text, making the call, and
// reading the text again to learn how it went. Received messages come in on RtMidi's own thread
// through the static receive(), so the receiver has to be set before listen().
constexpr const char* kClientName = "plectrum";
// The ports are named for their direction, as the JACK client's are.
constexpr const char* kInPortName = "midi_in";
constexpr const char* kOutPortName = "midi_out";

void ignoreJackMessage(const char*) {}

// libjack prints every failed connection attempt on stderr; its public hooks, found with dlsym
// so that only RtMidi links it, send those messages nowhere.
void quietJackDiagnostics() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The handle is never closed, so the library stays loaded and keeps the two handlers for the
    // life of the process. Without libjack there is nothing to quiet.
    void* jack = dlopen("libjack.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!jack) return;
    using SetHandler = void (*)(void (*)(const char*));
    for (const char* hook : {"jack_set_error_function", "jack_set_info_function"}) {
      if (auto set = reinterpret_cast<SetHandler>(dlsym(jack, hook))) set(ignoreJackMessage);
    }
  });
}

void recordError(RtMidiError::Type type, const std::string& text, void* lastError) {
  // Any text left in lastError_ counts as a failure in open(), listen() and sendTo(), so debug
  // chatter must not get there. Ordinary warnings do count, and a later text replaces an earlier
  // one.
  if (type == RtMidiError::DEBUG_WARNING) return;
  *static_cast<std::string*>(lastError) = text;
}

// RtMidi writes a failure on std::cerr before it throws; the caller reports it in its own words.
class CerrSilenced {
 public:
  CerrSilenced() : saved_(std::cerr.rdbuf(sink_.rdbuf())) {}
  ~CerrSilenced() { std::cerr.rdbuf(saved_); }

 private:
  // Declared before saved_, because members are built in this order and the constructor hands out
  // this stream's buffer while setting saved_.
  std::ostringstream sink_;
  std::streambuf* saved_;
};

// No error callback is set while the object is being made, so a failure arrives as an exception;
// it ends here as nullptr with the reason.
template <class Port>
std::unique_ptr<Port> makePort(RtMidi::Api api, std::string& error) {
  CerrSilenced quiet;
  try {
    return std::make_unique<Port>(api, kClientName);
  } catch (const RtMidiError& e) {
    error = e.getMessage();
    return nullptr;
  }
}

bool alsaSequencerPresent() {
  return access("/dev/snd/seq", R_OK | W_OK) == 0;
}

int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A name's place in the list is the port number openPort() takes later, so nothing may be sorted
// or left out here.
template <class Port>
std::vector<std::string> portNames(Port& port) {
  std::vector<std::string> names;
  unsigned count = port.getPortCount();
  for (unsigned i = 0; i < count; ++i) names.push_back(port.getPortName(i));
  return names;
}

}  // namespace

std::unique_ptr<MidiConnection> MidiConnection::open(MidiApi api, std::string& error) {
  quietAlsaDiagnostics();
  quietJackDiagnostics();
  // kAlsa tries ALSA alone, even when the device check would fail; kJack tries JACK alone; kAuto
  // tries ALSA when its device can be read and written, then JACK.
  std::vector<RtMidi::Api> tries;
  if (api == MidiApi::kAlsa || (api == MidiApi::kAuto && alsaSequencerPresent())) {
    tries.push_back(RtMidi::LINUX_ALSA);
  }
  if (api != MidiApi::kAlsa) tries.push_back(RtMidi::UNIX_JACK);
  for (RtMidi::Api system : tries) {
    std::string reason;
    auto in = makePort<RtMidiIn>(system, reason);
    auto out = in ? makePort<RtMidiOut>(system, reason) : nullptr;
    if (!out) continue;
    std::unique_ptr<MidiConnection> connection(new MidiConnection(std::move(in), std::move(out)));
    // JACK connects lazily: listing the ports tells whether a server answers.
    connection->sources();
    connection->destinations();
    // Any text recorded while listing either direction rules this system out; the connection is
    // destroyed at the end of the pass and the next system gets its turn.
    if (connection->takeError().empty()) return connection;
  }
  switch (api) {
    case MidiApi::kAlsa:
      error = "no ALSA sequencer";
      break;
    case MidiApi::kJack:
      error = "no JACK server running";
      break;
    case MidiApi::kAuto:
      error = "no ALSA sequencer and no JACK server running";
      break;
  }
  return nullptr;
}

MidiConnection::MidiConnection(std::unique_ptr<RtMidiIn> in, std::unique_ptr<RtMidiOut> out)
    : in_(std::move(in)), out_(std::move(out)) {
  // RtMidi keeps this address, so the object must not move: copying is deleted and open() hands it
  // out by pointer.
  in_->setErrorCallback(recordError, &lastError_);
  out_->setErrorCallback(recordError, &lastError_);
}

MidiConnection::~MidiConnection() {
  // The ports are closed here because receiver_ and lastError_, which the callbacks use, are
  // declared after in_ and out_ and so are destroyed before them.
  stopListening();
  stopSending();
}

const char* MidiConnection::systemName() const {
  return in_->getCurrentApi() == RtMidi::UNIX_JACK ? "JACK" : "ALSA";
}

std::vector<std::string> MidiConnection::sources() {
  return portNames(*in_);
}

std::vector<std::string> MidiConnection::destinations() {
  return portNames(*out_);
}

std::string MidiConnection::takeError() {
  return std::exchange(lastError_, std::string());
}

bool MidiConnection::listen(const MidiPortChoice& choice, std::string& error) {
  stopListening();
  if (choice.kind == MidiPortChoice::Kind::kOff) return true;
  // From here on -1 means plectrum's own virtual port; a chosen port that isn't found returns
  // before the opening.
  int index = -1;
  if (choice.kind == MidiPortChoice::Kind::kPort) {
    index = findPort(sources(), choice.port, error);
    if (index < 0) return false;
  }
  // Set before the port opens, so that the first message already reaches receive() and not
  // RtMidi's queue.
  in_->setCallback(&MidiConnection::receive, this);
  // Text left by an earlier call, such as a port listing, would otherwise read as a failure of
  // this opening.
  takeError();
  if (index < 0) {
    in_->openVirtualPort(kInPortName);
  } else {
    in_->openPort(static_cast<unsigned>(index), kInPortName);
  }
  // Set before the result is known: stopListening() does nothing while this is false, and a failed
  // opening needs it to take the callback back.
  listening_ = true;
  error = takeError();
  if (error.empty()) return true;
  stopListening();
  return false;
}

bool MidiConnection::sendTo(const MidiPortChoice& choice, std::string& error) {
  stopSending();
  if (choice.kind == MidiPortChoice::Kind::kOff) return true;
  int index = -1;
  if (choice.kind == MidiPortChoice::Kind::kPort) {
    index = findPort(destinations(), choice.port, error);
    if (index < 0) return false;
  }
  takeError();
  if (index < 0) {
    out_->openVirtualPort(kOutPortName);
  } else {
    out_->openPort(static_cast<unsigned>(index), kOutPortName);
  }
  sending_ = true;
  error = takeError();
  if (error.empty()) return true;
  stopSending();
  return false;
}

void MidiConnection::stopListening() {
  if (!listening_) return;
  in_->closePort();
  in_->cancelCallback();
  listening_ = false;
  takeError();
}

void MidiConnection::stopSending() {
  if (!sending_) return;
  out_->closePort();
  sending_ = false;
  takeError();
}

void MidiConnection::send(const engine::MidiMessage& message) {
  // A failure here is only recorded in lastError_, and the next takeError() clears it.
  if (sending_) out_->sendMessage(message.data(), message.size());
}

// RtMidi's time since the previous message is ignored; the arrival is stamped with the steady
// clock instead.
void MidiConnection::receive(double, std::vector<unsigned char>* message, void* self) {
  auto* connection = static_cast<MidiConnection*>(self);
  if (message && !message->empty()) {
    connection->receiver_(message->data(), message->size(), steadyNanoseconds());
  }
}

}  // namespace plectrum::desktop
