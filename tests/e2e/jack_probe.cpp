// A JACK peer that plays synthesisers and listens to them, to measure from outside how many
// frames pass from a Note On to its sound. Each target is a MIDI input and the audio output that
// answers it; every target gets the same notes at the same frames, each at a random frame of its
// period, so a synthesiser that starts notes only at a period's start shows a spread of a period.
//
//   e2e_jack_probe SECONDS NOTES_PER_SECOND HOLD_MS MIDI_IN=AUDIO_OUT...
//
// Prints "period FRAMES" and "rate HZ", then, for notes far enough apart to tell (up to 10 a
// second), "latency TARGET NOTE FRAMES" for each note heard in the first two minutes; for notes
// held long enough to tune (1.5 s), "pitch TARGET NOTE CENTS", the note's error against its MIDI
// pitch; and at the end "xruns N" (the server's, while the probe ran) and "sent N".
// The audio of the first two minutes is kept in memory and read once the run is over.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio_format.h"
#include "engine/pitch_measure.h"

namespace {

constexpr double kRecordedSeconds = 120;
constexpr int kMaxTargets = 4;
constexpr double kTunedHoldSeconds = 1.5;  // the pitch's measure takes 1.2 s of a note

struct Target {
  std::string midiIn, audioOut;
  jack_port_t* in = nullptr;  // our audio input, listening to the target
  std::vector<float> heard;   // the first kRecordedSeconds
};

struct Probe {
  jack_client_t* client = nullptr;
  jack_port_t* midiOut = nullptr;
  std::vector<Target> targets;
  uint32_t interval = 0;  // frames between notes
  uint32_t hold = 0;      // frames a note is held
  std::mt19937 random{12345};
  // Process thread.
  bool started = false;
  jack_nframes_t origin = 0;  // the frame time of the first cycle
  uint64_t nextOn = 0;        // frames since origin
  std::vector<uint64_t> offsAt;
  std::vector<int> offsNote;
  int nextNote = 0;
  std::vector<uint64_t> sentAt;  // preallocated: each note on's frame since origin
  std::atomic<size_t> sent{0};
  std::atomic<uint32_t> xruns{0};
  std::atomic<bool> go{false};  // notes start once every connection is made and settled
  uint64_t recordFrames = 0;
};

// The n-th note sent: a climbing octave from the low E string's E.
int noteNumber(size_t n) {
  return 52 + static_cast<int>(n % 12);
}

int process(jack_nframes_t frames, void* arg) {
  Probe& p = *static_cast<Probe*>(arg);
  jack_nframes_t now = jack_last_frame_time(p.client);
  if (!p.go.load()) {
    jack_midi_clear_buffer(jack_port_get_buffer(p.midiOut, frames));
    return 0;
  }
  if (!p.started) {
    p.started = true;
    p.origin = now;
    p.nextOn = frames;  // the first note in the next cycle
  }
  uint64_t start = static_cast<uint64_t>(now - p.origin);
  // This cycle's messages, written in the order of their frames as JACK asks; at one frame an
  // off goes before an on, so the new note sounds.
  struct Message {
    uint32_t at;
    jack_midi_data_t bytes[3];
  };
  Message messages[64];
  int count = 0;
  for (size_t i = 0; i < p.offsAt.size() && count < 64;) {
    if (p.offsAt[i] < start + frames) {
      uint32_t at = static_cast<uint32_t>(p.offsAt[i] > start ? p.offsAt[i] - start : 0);
      messages[count++] = {at, {0x80, static_cast<jack_midi_data_t>(p.offsNote[i]), 64}};
      p.offsAt[i] = p.offsAt.back();
      p.offsNote[i] = p.offsNote.back();
      p.offsAt.pop_back();
      p.offsNote.pop_back();
    } else {
      ++i;
    }
  }
  while (p.nextOn < start + frames && p.sent.load() < p.sentAt.size() && count < 64) {
    uint32_t at = static_cast<uint32_t>(p.nextOn - start);
    int note = noteNumber(p.nextNote++);
    messages[count++] = {at, {0x90, static_cast<jack_midi_data_t>(note), 100}};
    size_t index = p.sent.load();
    p.sentAt[index] = p.nextOn;
    p.sent.store(index + 1);
    p.offsAt.push_back(p.nextOn + p.hold);  // within the capacity reserved for every note
    p.offsNote.push_back(note);
    // The next note at a random frame of a later period.
    p.nextOn += p.interval + p.random() % frames;
  }
  std::stable_sort(messages, messages + count, [](const Message& a, const Message& b) {
    return a.at < b.at || (a.at == b.at && a.bytes[0] == 0x80 && b.bytes[0] == 0x90);
  });
  void* out = jack_port_get_buffer(p.midiOut, frames);
  jack_midi_clear_buffer(out);
  for (int i = 0; i < count; ++i) jack_midi_event_write(out, messages[i].at, messages[i].bytes, 3);
  for (Target& target : p.targets) {
    const float* in = static_cast<const float*>(jack_port_get_buffer(target.in, frames));
    for (jack_nframes_t f = 0; f < frames && start + f < p.recordFrames; ++f) {
      target.heard[start + f] = in[f];
    }
  }
  return 0;
}

int countXrun(void* arg) {
  static_cast<Probe*>(arg)->xruns.fetch_add(1);
  return 0;
}

// The first frame of a note's sound: where the signal's change from one frame to the next first
// passes a twentieth of its largest in the next 50 ms and three times the largest in the 5 ms
// before. A note still ringing changes smoothly, so a new note's start stands out of it.
long onsetAfter(const std::vector<float>& heard, uint64_t from, uint32_t rate) {
  uint64_t window = rate / 20, before = rate / 200;
  if (from < before + 1 || from + window > heard.size()) return -1;
  auto change = [&](uint64_t i) { return std::fabs(heard[i] - heard[i - 1]); };
  float peak = 0, floor = 0;
  for (uint64_t i = from; i < from + window; ++i) peak = std::max(peak, change(i));
  for (uint64_t i = from - before; i < from; ++i) floor = std::max(floor, change(i));
  float threshold = std::max(0.05f * peak, 3.0f * floor);
  if (peak < 1e-5f || threshold >= peak) return -1;
  for (uint64_t i = from; i < from + window; ++i) {
    if (change(i) > threshold) return static_cast<long>(i - from);
  }
  return -1;
}

// The note's error in cents against its MIDI pitch, from its held stretch; the measure counts in
// the engine's frames, so at another rate the pitch it looks for is scaled.
double pitchCents(const std::vector<float>& heard, uint64_t from, uint32_t hold, int note,
                  uint32_t rate) {
  if (from + hold > heard.size()) return NAN;
  std::vector<float> held(heard.begin() + from, heard.begin() + from + hold);
  double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
  return plectrum::engine::pitchErrorCents(held, hz * plectrum::engine::kSampleRate / rate);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s SECONDS NOTES_PER_SECOND HOLD_MS MIDI_IN=AUDIO_OUT...\n",
                 argv[0]);
    return 2;
  }
  double seconds = std::atof(argv[1]), perSecond = std::atof(argv[2]);
  double holdMs = std::atof(argv[3]);
  Probe p;
  for (int i = 4; i < argc && i - 4 < kMaxTargets; ++i) {
    std::string pair = argv[i];
    size_t equals = pair.find('=');
    if (equals == std::string::npos) return 2;
    p.targets.push_back({pair.substr(0, equals), pair.substr(equals + 1), nullptr, {}});
  }
  // A name of its own: JACK names a client's socket for it, whatever the server.
  std::string name = "probe-" + std::to_string(getpid());
  p.client = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
  if (!p.client) {
    std::fprintf(stderr, "e2e_jack_probe: no JACK server\n");
    return 1;
  }
  uint32_t rate = jack_get_sample_rate(p.client);
  jack_nframes_t period = jack_get_buffer_size(p.client);
  p.interval = static_cast<uint32_t>(rate / perSecond) - period / 2;
  p.hold = static_cast<uint32_t>(holdMs * rate / 1000);
  p.sentAt.resize(static_cast<size_t>(seconds * perSecond) + 1);
  p.offsAt.reserve(p.sentAt.size());
  p.offsNote.reserve(p.sentAt.size());
  p.recordFrames = static_cast<uint64_t>(std::min(seconds, kRecordedSeconds) * rate);
  p.midiOut = jack_port_register(p.client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  for (size_t i = 0; i < p.targets.size(); ++i) {
    std::string name = "in_" + std::to_string(i);
    p.targets[i].in =
        jack_port_register(p.client, name.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    p.targets[i].heard.assign(p.recordFrames, 0.0f);
  }
  jack_set_process_callback(p.client, process, &p);
  jack_set_xrun_callback(p.client, countXrun, &p);
  if (jack_activate(p.client) != 0) return 1;
  for (Target& target : p.targets) {
    if (jack_connect(p.client, jack_port_name(p.midiOut), target.midiIn.c_str()) != 0 ||
        jack_connect(p.client, target.audioOut.c_str(), jack_port_name(target.in)) != 0) {
      std::fprintf(stderr, "e2e_jack_probe: cannot connect %s and %s\n", target.midiIn.c_str(),
                   target.audioOut.c_str());
      return 1;
    }
  }
  // Connecting ports reorders the server's graph, which may cost a cycle; that is not counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  p.xruns.store(0);
  p.go.store(true);
  std::printf("period %u\nrate %u\n", period, rate);
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds + 0.2));
  jack_deactivate(p.client);
  size_t sent = p.sent.load();
  if (perSecond <= 10) {
    for (size_t t = 0; t < p.targets.size(); ++t) {
      for (size_t n = 0; n < sent; ++n) {
        long latency = onsetAfter(p.targets[t].heard, p.sentAt[n], rate);
        if (latency >= 0) std::printf("latency %zu %zu %ld\n", t, n, latency);
        if (p.hold < kTunedHoldSeconds * rate) continue;
        double cents = pitchCents(p.targets[t].heard, p.sentAt[n], p.hold, noteNumber(n), rate);
        if (!std::isnan(cents)) std::printf("pitch %zu %zu %.2f\n", t, n, cents);
      }
    }
  }
  std::printf("xruns %u\nsent %zu\n", p.xruns.load(), sent);
  jack_client_close(p.client);
  return 0;
}
