// The ALSA sequencer client: opening it, its ports and subscriptions, and the input thread.
#include "desktop/alsa_seq/alsa_sequencer.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "desktop/audio/alsa_quiet.h"

namespace plectrum::desktop {
namespace {

// Connects the program to other MIDI clients through one ALSA sequencer client with an input and
// an output port. The main thread lists ports, subscribes them and writes messages directly, while
// an input thread polls, decodes what arrived and hands it to the receiver. One mutex guards the
// sequencer handle and another the delivery state; no path holds both, so the two cannot deadlock.
// Opening starts the thread last, and destruction joins it before closing the handles it uses.
constexpr unsigned kPortType = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;

// A steady clock keeps arrival times from jumping when the system time is changed.
int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Takes a negative error code, as ALSA returns them; a plain errno has to be negated first.
std::string reasonOf(const char* what, int code) {
  return std::string(what) + ": " + snd_strerror(code);
}

// A decoded message copied by value, since the bytes given to the decode sink lie in a buffer
// local to the codec. The codec passes on lengths of 1 to 3 only, so three bytes suffice.
struct Message {
  uint8_t bytes[3];
  size_t size;
};

}  // namespace

std::unique_ptr<AlsaSequencer> AlsaSequencer::open(const std::string& clientName,
                                                   std::string& error) {
  quietAlsaDiagnostics();
  snd_seq_t* sequencer = nullptr;
  // Non-blocking, so that takeEvents gets -EAGAIN once the input is drained instead of waiting
  // with the sequencer mutex held.
  int code = snd_seq_open(&sequencer, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
  if (code < 0) {
    error = reasonOf("no ALSA sequencer", code);
    return nullptr;
  }
  int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) {
    snd_seq_close(sequencer);
    error = reasonOf("cannot start the ALSA input thread", -errno);
    return nullptr;
  }
  // From here the object owns both handles, so a failure in createPorts releases them through the
  // destructor.
  std::unique_ptr<AlsaSequencer> connection(new AlsaSequencer(sequencer, wakeFd));
  if (!connection->createPorts(clientName, error)) return nullptr;
  // Started only when the ports exist. The raw pointer stays valid because the destructor joins
  // the thread.
  connection->input_ = std::thread([self = connection.get()] { self->readInput(); });
  return connection;
}

AlsaSequencer::AlsaSequencer(snd_seq_t* sequencer, int wakeFd)
    : sequencer_(sequencer), wakeFd_(wakeFd) {}

bool AlsaSequencer::createPorts(const std::string& clientName, std::string& error) {
  if (!inCodec_.ready() || !outCodec_.ready()) {
    error = "no memory for ALSA's MIDI codec";
    return false;
  }
  client_ = snd_seq_client_id(sequencer_);
  int code = snd_seq_set_client_name(sequencer_, sequencerClientName(clientName).c_str());
  inPort_ =
      snd_seq_create_simple_port(sequencer_, kSequencerInPortName,
                                 SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, kPortType);
  outPort_ =
      snd_seq_create_simple_port(sequencer_, kSequencerOutPortName,
                                 SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, kPortType);
  // All four results are ids or codes that are negative on failure, so one loop reports the first
  // that failed.
  for (int result : {client_, code, inPort_, outPort_}) {
    if (result < 0) {
      error = reasonOf("cannot make plectrum's ALSA sequencer ports", result);
      return false;
    }
  }
  return true;
}

// Delivery and subscriptions end first, then the thread is woken and joined, and only then are the
// descriptors closed; closing them earlier would leave the thread polling dead handles. After a
// failed createPorts there is no thread to join.
AlsaSequencer::~AlsaSequencer() {
  stopListening();
  stopSending();
  if (input_.joinable()) {
    uint64_t one = 1;
    // An eventfd refuses a write only at its counter's maximum, which one write never reaches.
    [[maybe_unused]] ssize_t written = write(wakeFd_, &one, sizeof one);
    input_.join();
  }
  close(wakeFd_);
  snd_seq_close(sequencer_);
}

std::vector<SequencerPort> AlsaSequencer::ports() {
  std::vector<SequencerPort> found;
  snd_seq_client_info_t* client;
  snd_seq_port_info_t* port;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  std::lock_guard lock(sequencerMutex_);
  // The queries move on to the next id above the one set, so -1 starts from client 0, and likewise
  // from port 0 for each client below.
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(sequencer_, client) >= 0) {
    int clientId = snd_seq_client_info_get_client(client);
    snd_seq_port_info_set_client(port, clientId);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(sequencer_, port) >= 0) {
      found.push_back({.client = clientId,
                       .port = snd_seq_port_info_get_port(port),
                       .clientName = snd_seq_client_info_get_name(client),
                       .portName = snd_seq_port_info_get_name(port),
                       .capability = snd_seq_port_info_get_capability(port),
                       .type = snd_seq_port_info_get_type(port)});
    }
  }
  return found;
}

std::vector<SequencerPort> AlsaSequencer::offered(bool sources) {
  std::vector<SequencerPort> found = ports();
  std::erase_if(found, [&](const SequencerPort& port) {
    return !(sources ? offeredAsSource(port, client_) : offeredAsDestination(port, client_));
  });
  return found;
}

std::vector<std::string> AlsaSequencer::offeredNames(bool sources) {
  std::vector<std::string> names;
  for (const SequencerPort& port : offered(sources)) names.push_back(listedName(port));
  return names;
}

std::vector<std::string> AlsaSequencer::sources() {
  return offeredNames(true);
}

std::vector<std::string> AlsaSequencer::destinations() {
  return offeredNames(false);
}

// Queries the ports afresh and builds the names in the same order as the candidates, so the index
// found among the names also picks the address. It locks the sequencer mutex inside ports(), so
// callers must not hold it yet.
std::optional<AlsaSequencer::Address> AlsaSequencer::find(const MidiPortChoice& choice,
                                                          bool sources, std::string& error) {
  std::vector<SequencerPort> candidates = offered(sources);
  std::vector<std::string> names;
  for (const SequencerPort& port : candidates) names.push_back(listedName(port));
  int index = findPort(names, choice.port, error);
  if (index < 0) return std::nullopt;
  return Address{candidates[index].client, candidates[index].port};
}

void AlsaSequencer::setReceiver(Receiver receiver) {
  // Waits for a delivery in progress, so the old receiver is not replaced while it runs.
  std::lock_guard lock(deliveryMutex_);
  receiver_ = std::move(receiver);
}

// Drops the previous choice first, so a failure leaves nothing listening. A kind other than off or
// a port makes no subscription but still turns delivery on, which lets subscriptions made from
// outside be heard.
bool AlsaSequencer::listen(const MidiPortChoice& choice, std::string& error) {
  stopListening();
  if (choice.kind == MidiPortChoice::Kind::kOff) return true;
  if (choice.kind == MidiPortChoice::Kind::kPort) {
    std::optional<Address> source = find(choice, true, error);
    if (!source) return false;
    std::lock_guard lock(sequencerMutex_);
    int code = snd_seq_connect_from(sequencer_, inPort_, source->client, source->port);
    if (code < 0) {
      error = reasonOf("the sequencer refused the subscription", code);
      return false;
    }
    // Recorded only after success, so that stopListening undoes just a subscription that was made.
    from_ = source;
  }
  std::lock_guard lock(deliveryMutex_);
  listening_ = true;
  return true;
}

// Follows the same steps as listen for output. The flag needs no lock, as the input thread never
// reads it.
bool AlsaSequencer::sendTo(const MidiPortChoice& choice, std::string& error) {
  stopSending();
  if (choice.kind == MidiPortChoice::Kind::kOff) return true;
  if (choice.kind == MidiPortChoice::Kind::kPort) {
    std::optional<Address> destination = find(choice, false, error);
    if (!destination) return false;
    std::lock_guard lock(sequencerMutex_);
    int code = snd_seq_connect_to(sequencer_, outPort_, destination->client, destination->port);
    if (code < 0) {
      error = reasonOf("the sequencer refused the subscription", code);
      return false;
    }
    to_ = destination;
  }
  sending_ = true;
  return true;
}

// Once the delivery lock is taken and listening is off, no message reaches the receiver, so the
// player it feeds is the main thread's again.
void AlsaSequencer::stopListening() {
  {
    std::lock_guard lock(deliveryMutex_);
    listening_ = false;
  }
  // Set only for a port subscribed by listen; subscriptions made from outside are left in place.
  if (!from_) return;
  std::lock_guard lock(sequencerMutex_);
  snd_seq_disconnect_from(sequencer_, inPort_, from_->client, from_->port);
  from_.reset();
}

void AlsaSequencer::stopSending() {
  sending_ = false;
  if (!to_) return;
  std::lock_guard lock(sequencerMutex_);
  snd_seq_disconnect_to(sequencer_, outPort_, to_->client, to_->port);
  to_.reset();
}

void AlsaSequencer::send(const engine::MidiMessage& message) {
  if (!sending_) return;
  // Sends only the bytes the status calls for: 0x90 gives three, 0xC0 gives two and leaves the
  // third out. A first byte that is no status gives 0, and nothing is encoded.
  size_t size = std::min(midiMessageLength(message[0]), message.size());
  std::lock_guard lock(sequencerMutex_);
  outCodec_.encode(message.data(), size, [this](const snd_seq_event_t& encoded) {
    // The sink receives a const event, so the addressing goes into a copy.
    snd_seq_event_t event = encoded;
    // The codec leaves routing unset: the event needs our port as its source, every subscriber as
    // its destination, and direct delivery instead of a queue.
    snd_seq_ev_set_source(&event, outPort_);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    // A full queue of a subscriber drops the event, as a cable would under a flood.
    snd_seq_event_output_direct(sequencer_, &event);
  });
}

// The input thread: waits for the sequencer (or the wake to quit) and plays what arrived.
void AlsaSequencer::readInput() {
  std::vector<pollfd> fds(1);
  // The wake descriptor keeps slot 0, and the sequencer's own follow from slot 1.
  fds[0] = {.fd = wakeFd_, .events = POLLIN, .revents = 0};
  {
    std::lock_guard lock(sequencerMutex_);
    int count = snd_seq_poll_descriptors_count(sequencer_, POLLIN);
    fds.resize(1 + static_cast<size_t>(std::max(count, 0)));
    snd_seq_poll_descriptors(sequencer_, fds.data() + 1, static_cast<unsigned>(count), POLLIN);
  }
  for (;;) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked before the sequencer, so quitting wins over pending input. The counter is never read
    // back, so the wake cannot be lost even if it was written before poll began.
    if (fds[0].revents != 0) return;
    // A sequencer that fails its descriptors would wake the thread forever: it is done.
    for (size_t i = 1; i < fds.size(); ++i) {
      if ((fds[i].revents & (POLLERR | POLLNVAL)) != 0) return;
    }
    takeEvents();
  }
}

// Works in two stages: decode everything under the sequencer lock, then deliver under the delivery
// lock. The receiver therefore never holds up a send on the main thread.
void AlsaSequencer::takeEvents() {
  std::vector<Message> messages;
  {
    std::lock_guard lock(sequencerMutex_);
    // Drains until nothing is left, because events already in the library's input buffer would not
    // wake poll again.
    for (;;) {
      snd_seq_event_t* event = nullptr;
      int code = snd_seq_event_input(sequencer_, &event);
      if (code == -ENOSPC) continue;  // the kernel's queue overran: what follows is still read
      if (code < 0 || !event) break;  // -EAGAIN: nothing more for now
      inCodec_.decode(*event, [&](const uint8_t* bytes, size_t size) {
        Message message{{0, 0, 0}, size};
        std::copy(bytes, bytes + size, message.bytes);
        messages.push_back(message);
      });
    }
  }
  if (messages.empty()) return;
  // One time serves the whole batch, taken before a possible wait for the delivery lock.
  int64_t arrival = steadyNanoseconds();
  std::lock_guard lock(deliveryMutex_);
  // Tested under the lock, after reading: messages taken just before stopListening are dropped,
  // and input is still drained while nobody listens.
  if (!listening_ || !receiver_) return;
  for (const Message& message : messages) receiver_(message.bytes, message.size, arrival);
}

}  // namespace plectrum::desktop
