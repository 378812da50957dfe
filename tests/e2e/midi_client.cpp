// A MIDI client for the end-to-end tests, on JACK: it plays to plectrum's MIDI input and
// listens to plectrum's MIDI output, so a test can hear and read what plectrum does with MIDI.
//
//   e2e_midi_client send PORT STEP...     STEP: on NOTE VELOCITY | off NOTE | cc NUMBER VALUE |
//                                         bend VALUE (0..16383, 8192 level) |
//                                         wait MILLISECONDS | flood COUNT SECONDS
//       prints "sent on NOTE NANOSECONDS" (steady clock) for every note on it sends
//   e2e_midi_client listen PORT SECONDS [timed]
//                                         prints every message received: "STATUS DATA1 DATA2"
//                                         in hex, one line each, then exits; timed, each line
//                                         begins with its milliseconds since the first message,
//                                         as RtMidi stamps them on arrival
//
// PORT is a part of the port's name (e.g. "plectrum"). Channel 1 throughout.
#include <RtMidi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

template <class Port>
bool connect(Port& port, const std::string& wanted) {
  for (unsigned i = 0; i < port.getPortCount(); ++i) {
    if (port.getPortName(i).find(wanted) != std::string::npos) {
      port.openPort(i, "test");
      return true;
    }
  }
  std::fprintf(stderr, "e2e_midi_client: no port named like '%s'\n", wanted.c_str());
  return false;
}

void sendBytes(RtMidiOut& out, unsigned char a, unsigned char b, unsigned char c) {
  const unsigned char message[3] = {a, b, c};
  out.sendMessage(message, 3);
}

// Note on and off pairs, evenly spread: 2 x count messages in the given time.
void flood(RtMidiOut& out, int count, double seconds) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    unsigned char note = static_cast<unsigned char>(40 + i % 40);
    sendBytes(out, 0x90, note, 90);
    sendBytes(out, 0x80, note, 64);
    std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds * (i + 1) / count));
  }
}

int send(const std::string& wanted, const std::vector<std::string>& steps) {
  RtMidiOut out(RtMidi::UNIX_JACK, "plectrum-test-sender");
  if (!connect(out, wanted)) return 1;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the connection settles
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    auto number = [&](size_t k) { return std::atoi(steps.at(i + k).c_str()); };
    if (step == "on") {
      int note = number(1);
      sendBytes(out, 0x90, static_cast<unsigned char>(note), static_cast<unsigned char>(number(2)));
      std::printf("sent on %d %lld\n", note, static_cast<long long>(steadyNanoseconds()));
      i += 2;
    } else if (step == "off") {
      sendBytes(out, 0x80, static_cast<unsigned char>(number(1)), 64);
      i += 1;
    } else if (step == "cc") {
      sendBytes(out, 0xB0, static_cast<unsigned char>(number(1)),
                static_cast<unsigned char>(number(2)));
      i += 2;
    } else if (step == "bend") {
      int value = number(1);
      sendBytes(out, 0xE0, static_cast<unsigned char>(value & 0x7F),
                static_cast<unsigned char>((value >> 7) & 0x7F));
      i += 1;
    } else if (step == "wait") {
      std::this_thread::sleep_for(std::chrono::milliseconds(number(1)));
      i += 1;
    } else if (step == "flood") {
      flood(out, number(1), std::atof(steps.at(i + 2).c_str()));
      i += 2;
    } else {
      std::fprintf(stderr, "e2e_midi_client: unknown step '%s'\n", step.c_str());
      return 2;
    }
  }
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last messages leave
  return 0;
}

int listen(const std::string& wanted, double seconds, bool timed) {
  RtMidiIn in(RtMidi::UNIX_JACK, "plectrum-test-listener");
  if (!connect(in, wanted)) return 1;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<unsigned char> message;
  double sinceFirst = -1.0;
  while (std::chrono::steady_clock::now() < end) {
    double delta = in.getMessage(&message);
    if (message.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    sinceFirst = sinceFirst < 0.0 ? 0.0 : sinceFirst + delta;
    if (timed) std::printf("%.3f ", sinceFirst * 1000.0);
    for (size_t i = 0; i < message.size(); ++i) {
      std::printf(i == 0 ? "%02x" : " %02x", message[i]);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s send PORT STEP... | listen PORT SECONDS [timed]\n", argv[0]);
    return 2;
  }
  std::string mode = argv[1];
  try {
    if (mode == "send") return send(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (mode == "listen" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "timed"))) {
      return listen(argv[2], std::atof(argv[3]), argc == 5);
    }
  } catch (const RtMidiError& e) {
    std::fprintf(stderr, "e2e_midi_client: %s\n", e.getMessage().c_str());
    return 1;
  }
  std::fprintf(stderr, "e2e_midi_client: bad arguments\n");
  return 2;
}
