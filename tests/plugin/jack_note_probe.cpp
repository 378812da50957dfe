// Plays one note to a JACK client's MIDI input and listens to its two audio outputs: the tests'
// way to hear a plugin that jalv runs on a private JACK server.
//
//   jack_note_probe CLIENT MIDI_NOTE
//
// Waits for CLIENT's ports events_in, out_left and out_right, connects to them, listens to a
// stretch before the note (it must be silent) and 1.5 s from the note on, then prints the level
// before, the peak after and the pitch's error in cents. Exit status 0 when the note was heard at
// its pitch; the deadlines fail with a message.
#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio_format.h"
#include "engine/midi_messages.h"
#include "engine/pitch_measure.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Probe {
  jack_port_t* midiOut = nullptr;
  jack_port_t* left = nullptr;
  jack_port_t* right = nullptr;
  int note = 64;
  std::atomic<bool> connected{false};
  std::atomic<bool> done{false};
  // The process callback's own: how far it has listened, in frames.
  size_t quietFrames = 0;
  std::vector<float> quiet;  // before the note
  std::vector<float> heard;  // from the note on
  size_t heardFrames = 0;
  bool noteSent = false;
};

int process(jack_nframes_t frames, void* arg) {
  auto& p = *static_cast<Probe*>(arg);
  void* midi = jack_port_get_buffer(p.midiOut, frames);
  jack_midi_clear_buffer(midi);
  if (!p.connected.load() || p.done.load()) return 0;
  const auto* left = static_cast<const float*>(jack_port_get_buffer(p.left, frames));
  const auto* right = static_cast<const float*>(jack_port_get_buffer(p.right, frames));
  if (p.quietFrames < p.quiet.size()) {
    for (jack_nframes_t f = 0; f < frames && p.quietFrames < p.quiet.size(); ++f)
      p.quiet[p.quietFrames++] = 0.5f * (left[f] + right[f]);
    return 0;
  }
  if (!p.noteSent) {
    const auto on = plectrum::engine::noteOnMessage(1, p.note, 110);
    jack_midi_event_write(midi, 0, on.data(), on.size());
    p.noteSent = true;
    return 0;  // the note sounds from the plugin's next cycle, which this one feeds
  }
  for (jack_nframes_t f = 0; f < frames && p.heardFrames < p.heard.size(); ++f)
    p.heard[p.heardFrames++] = 0.5f * (left[f] + right[f]);
  if (p.heardFrames == p.heard.size()) {
    const auto off = plectrum::engine::noteOffMessage(1, p.note);
    jack_midi_event_write(midi, 0, off.data(), off.size());
    p.done.store(true);
  }
  return 0;
}

bool connectAll(jack_client_t* client, const std::string& target, const Probe& p) {
  const std::string events = target + ":events_in";
  if (!jack_port_by_name(client, events.c_str()) ||
      !jack_port_by_name(client, (target + ":out_left").c_str()) ||
      !jack_port_by_name(client, (target + ":out_right").c_str()))
    return false;
  return jack_connect(client, jack_port_name(p.midiOut), events.c_str()) == 0 &&
         jack_connect(client, (target + ":out_left").c_str(), jack_port_name(p.left)) == 0 &&
         jack_connect(client, (target + ":out_right").c_str(), jack_port_name(p.right)) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: jack_note_probe CLIENT MIDI_NOTE\n");
    return 2;
  }
  const std::string target = argv[1];
  Probe p;
  p.note = std::atoi(argv[2]);
  p.quiet.resize(plectrum::engine::kSampleRate / 4);
  p.heard.resize(plectrum::engine::kSampleRate * 3 / 2);

  jack_client_t* client = jack_client_open("plectrum-probe", JackNoStartServer, nullptr);
  if (!client) {
    std::fprintf(stderr, "jack_note_probe: no JACK server\n");
    return 1;
  }
  p.midiOut = jack_port_register(client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  p.left = jack_port_register(client, "in_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  p.right = jack_port_register(client, "in_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  jack_set_process_callback(client, process, &p);
  if (jack_get_sample_rate(client) != static_cast<jack_nframes_t>(plectrum::engine::kSampleRate) ||
      jack_activate(client) != 0) {
    std::fprintf(stderr, "jack_note_probe: cannot run at 48 kHz\n");
    return 1;
  }

  auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!connectAll(client, target, p)) {
    if (Clock::now() > deadline) {
      std::fprintf(stderr, "jack_note_probe: %s never showed its ports\n", target.c_str());
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  p.connected.store(true);
  deadline = Clock::now() + std::chrono::seconds(30);
  while (!p.done.load()) {
    if (Clock::now() > deadline) {
      std::fprintf(stderr, "jack_note_probe: the server stopped running the probe\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the note off goes out
  jack_client_close(client);

  double quiet = 0, peak = 0;
  for (float v : p.quiet) quiet = std::max(quiet, double{std::fabs(v)});
  for (float v : p.heard) peak = std::max(peak, double{std::fabs(v)});
  const double cents =
      plectrum::engine::pitchErrorCents(p.heard, plectrum::engine::frequencyOfMidiNote(p.note));
  std::printf("before %.6f peak %.4f cents %.2f\n", quiet, peak, cents);
  return quiet < 1e-4 && peak > 0.05 && std::fabs(cents) < 10 ? 0 : 1;
}
