// plectrum's ALSA sequencer client against a real kernel sequencer (snd-seq, with snd-seq-dummy's
// "Midi Through" port): scripts/check_alsa_sequencer runs it in a virtual machine, as the build
// machines have no sequencer. It checks that there is one client "plectrum" with the ports
// midi_in and midi_out, that both list Midi Through, that notes, a bend and controllers sent out
// through Midi Through come back in, and that a client of its own, subscribed from outside to
// plectrum's own ports as aconnect would, plays to plectrum and hears it. Prints each step and
// "ALSA sequencer check: passed", or what failed, with exit status 1.
#include <alsa/asoundlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/alsa_seq/alsa_sequencer.h"
#include "engine/midi_messages.h"

namespace {

using plectrum::desktop::AlsaSequencer;
using plectrum::desktop::MidiPortChoice;
using Bytes = std::vector<uint8_t>;

// One straight run on the main thread: main() opens the client, gives it a Heard as receiver, then
// sends messages and compares what comes back. They arrive through the receiver callback on
// another thread while main() blocks in waitFor(), which empties the list, so a step sees what
// came since the last one. Names and ports are read from /proc, independently of the class being
// checked. check() prints and counts without stopping, and the count decides the exit status.
constexpr auto kDeadline = std::chrono::seconds(5);
// Compared whole with the entries of sources() and destinations(), so the client and port numbers
// at its end must match too; the choice made in main() gives the client's name alone.
constexpr const char* kThrough = "Midi Through:Midi Through Port-0 14:0";

int failures = 0;

void check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

std::string hex(const std::vector<Bytes>& messages) {
  std::ostringstream out;
  for (const Bytes& message : messages) {
    out << "[";
    // A uint8_t would stream as a character, hence int(). The message {0x92, 64, 99} prints as "[
    // 92 40 63 ]".
    for (uint8_t byte : message) out << " " << std::hex << int(byte);
    out << " ]";
  }
  return out.str();
}

// What plectrum's receiver was given, waited for by count.
class Heard {
 public:
  void add(const uint8_t* bytes, size_t size) {
    std::lock_guard lock(mutex_);
    messages_.emplace_back(bytes, bytes + size);
    changed_.notify_all();
  }
  // Returns once count messages are there, or at the deadline with whatever came, so a lost
  // message shows up as a failed comparison and not as a hang. Surplus messages are returned as
  // well and break the equality.
  std::vector<Bytes> waitFor(size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kDeadline, [&] { return messages_.size() >= count; });
    return std::exchange(messages_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> messages_;
};

// /proc/asound/seq/clients: each client's name and its ports' names and subscriptions.
struct ProcClient {
  std::string name;
  std::vector<std::string> ports;
  // The client's own line and those after it up to the next client, kept for printing.
  std::string text;
};

std::vector<ProcClient> procClients() {
  std::ifstream file("/proc/asound/seq/clients");
  std::vector<ProcClient> clients;
  std::string line;
  // Takes the text between the first two quotes: a line such as Port 0 : "midi_in" gives midi_in.
  // A line with no quote gives an empty string.
  auto quoted = [](const std::string& text) {
    size_t open = text.find('"');
    size_t close = text.find('"', open + 1);
    return open == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
  };
  while (std::getline(file, line)) {
    if (line.rfind("Client ", 0) == 0) clients.push_back({quoted(line), {}, ""});
    // Lines ahead of the first client belong to nobody, and back() needs an element.
    if (clients.empty()) continue;
    if (line.rfind("  Port ", 0) == 0) clients.back().ports.push_back(quoted(line));
    clients.back().text += line + "\n";
  }
  return clients;
}

// Reads the file anew at each call, so the answer is as of now; main() relies on that after
// connecting and after closing.
std::vector<ProcClient> clientsNamed(const std::string& name) {
  std::vector<ProcClient> found = procClients();
  std::erase_if(found, [&](const ProcClient& c) { return c.name != name; });
  return found;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

int portNamed(snd_seq_t* seq, int client, const char* name) {
  snd_seq_port_info_t* info;
  snd_seq_port_info_alloca(&info);
  snd_seq_port_info_set_client(info, client);
  // The query moves on to the next port above the one set here, so -1 makes it begin with port 0.
  snd_seq_port_info_set_port(info, -1);
  while (snd_seq_query_next_port(seq, info) >= 0) {
    if (std::string(snd_seq_port_info_get_name(info)) == name)
      return snd_seq_port_info_get_port(info);
  }
  return -1;
}

void sendAll(AlsaSequencer& plectrum, const std::vector<Bytes>& messages) {
  for (const Bytes& bytes : messages) {
    // Needs at least two bytes in each message; a two-byte one is padded with a zero.
    plectrum.send({bytes[0], bytes[1], bytes.size() > 2 ? bytes[2] : uint8_t{0}});
  }
}

// A peer of the check's own, subscribed to plectrum's own ports from outside.
void checkOwnPortsFromOutside(AlsaSequencer& plectrum, Heard& heard) {
  std::string error;
  check(plectrum.listen({.kind = MidiPortChoice::Kind::kOwn}, error) &&
            plectrum.sendTo({.kind = MidiPortChoice::Kind::kOwn}, error),
        "plectrum's own ports chosen " + error);
  snd_seq_t* peer = nullptr;
  if (snd_seq_open(&peer, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) {
    check(false, "a second client opens");
    return;
  }
  snd_seq_set_client_name(peer, "check peer");
  int port =
      snd_seq_create_simple_port(peer, "peer",
                                 SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_WRITE |
                                     SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                 SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  int client = plectrum.clientId();
  int in = portNamed(peer, client, "midi_in");
  int out = portNamed(peer, client, "midi_out");
  check(snd_seq_connect_to(peer, port, client, in) >= 0, "peer subscribed to plectrum:midi_in");
  check(snd_seq_connect_from(peer, port, client, out) >= 0,
        "plectrum:midi_out subscribed to the peer");

  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  snd_seq_ev_set_source(&event, port);
  // Addressed to whoever subscribes to the port, not to a named destination, so the note arrives
  // only if the subscription above works. Direct means it passes through no queue.
  snd_seq_ev_set_subs(&event);
  snd_seq_ev_set_direct(&event);
  // ALSA counts channels from 0, so channel 2 is expected back as status 0x92.
  snd_seq_ev_set_noteon(&event, 2, 64, 99);
  snd_seq_event_output_direct(peer, &event);
  std::vector<Bytes> got = heard.waitFor(1);
  check(got == std::vector<Bytes>{{0x92, 64, 99}}, "the peer's note on heard: " + hex(got));

  // noteOnMessage() counts channels from 1: the 4 here is the 3 compared below.
  plectrum.send(plectrum::engine::noteOnMessage(4, 67, 80));
  pollfd fds[4];
  int count = snd_seq_poll_descriptors(peer, fds, 4, POLLIN);
  snd_seq_event_t* received = nullptr;
  // Other events may come first and are passed over; the five seconds start again at each poll.
  while (!received && poll(fds, static_cast<nfds_t>(count), 5000) > 0) {
    snd_seq_event_t* next = nullptr;
    if (snd_seq_event_input(peer, &next) >= 0 && next && next->type == SND_SEQ_EVENT_NOTEON) {
      // The event lies in the peer's input buffer, so it must be read before another input call or
      // the close; the loop ends here for that reason.
      received = next;
    }
  }
  check(received && received->data.note.channel == 3 && received->data.note.note == 67 &&
            received->data.note.velocity == 80,
        "plectrum's note on heard by the peer as NOTEON channel 4 note 67 velocity 80");
  snd_seq_close(peer);
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<AlsaSequencer> plectrum = AlsaSequencer::open("plectrum", error);
  check(plectrum != nullptr, "the client opens " + error);
  if (!plectrum) return 1;
  Heard heard;
  plectrum->setReceiver(
      [&](const uint8_t* bytes, size_t size, int64_t) { heard.add(bytes, size); });

  std::vector<ProcClient> ours = clientsNamed("plectrum");
  check(ours.size() == 1, "one client named plectrum (" + std::to_string(ours.size()) + ")");
  if (!ours.empty()) {
    // The comparison covers order as well as names: midi_in has to be listed first.
    check(ours[0].ports == std::vector<std::string>{"midi_in", "midi_out"},
          "its ports are midi_in and midi_out");
    std::printf("%s", ours[0].text.c_str());
  }

  std::vector<std::string> sources = plectrum->sources();
  std::vector<std::string> destinations = plectrum->destinations();
  for (const std::string& name : sources) std::printf("  source: %s\n", name.c_str());
  for (const std::string& name : destinations) std::printf("  destination: %s\n", name.c_str());
  check(contains(sources, kThrough) && contains(destinations, kThrough),
        "Midi Through offered both ways");
  check(std::none_of(sources.begin(), sources.end(),
                     [](const std::string& n) { return n.rfind("plectrum:", 0) == 0; }),
        "plectrum's own ports not offered to itself");

  MidiPortChoice through{.kind = MidiPortChoice::Kind::kPort, .port = "Midi Through"};
  check(plectrum->listen(through, error), "listening to Midi Through " + error);
  check(plectrum->sendTo(through, error), "sending to Midi Through " + error);
  // Read and printed again, as the client's text should now show its subscriptions.
  ours = clientsNamed("plectrum");
  if (!ours.empty()) std::printf("%s", ours[0].text.c_str());
  // Must return byte for byte and in order. The bend is 0x50 * 128 + 0 = 10240, which is 2048
  // above the centre of 8192. Controllers 101, 100, 6 and 38 set a bend range of two semitones and
  // must stay four messages. The last, a note on with velocity 0, must not turn into a note off.
  const std::vector<Bytes> sent = {{0x90, 60, 100}, {0x90, 64, 90}, {0xE0, 0x00, 0x50},
                                   {0xB0, 101, 0},  {0xB0, 100, 0}, {0xB0, 6, 2},
                                   {0xB0, 38, 0},   {0x80, 60, 64}, {0x90, 64, 0}};
  sendAll(*plectrum, sent);
  std::vector<Bytes> got = heard.waitFor(sent.size());
  check(got == sent, "out through Midi Through and back in: " + hex(got));

  checkOwnPortsFromOutside(*plectrum, heard);

  auto start = std::chrono::steady_clock::now();
  // Closed by hand to time it, and while heard still exists: the receiver refers to heard, which
  // is declared later and would otherwise be destroyed first.
  plectrum.reset();
  double closeMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("closed in %.1f ms\n", closeMs);
  check(clientsNamed("plectrum").empty(), "the client gone once closed");

  std::printf("ALSA sequencer check: %s\n", failures == 0 ? "passed" : "FAILED");
  return failures == 0 ? 0 : 1;
}
