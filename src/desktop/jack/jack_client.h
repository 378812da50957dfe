// plectrum's one JACK client (libjack, kept to this file pair): audio ports out_L and out_R fed by
// the mixer in JACK's process callback at JACK's period and rate, and MIDI ports midi_in and
// midi_out. At a server rate other than the mixer's 48 kHz the rate converter renders the mixer's
// frames as the server's rate needs them. Each MIDI event is handed over at its frame: the output
// is rendered up to that frame, the mixer up to the frame that matches it, the event is played,
// and both go on from there, so a note on at frame f sounds from frame f of the period (at 48 kHz
// exactly; at another rate within a mixer frame, two mixer frames later). The guitar's own notes
// leave through midi_out at the start of the next period.
//
// When the server goes away, a watcher thread of the client's own opens it again every couple of
// seconds; the ports, their connection to the system's playback ports and the MIDI ports chosen
// come back with it. Losing and regaining the server is one line on stderr each, and a wake.
//
// Threads: create(), close() and the port calls belong to the main thread; process() is JACK's
// process thread; the watcher thread reopens the client. alive(), xruns() and sendMidi() are
// lock-free from the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/jack/mixer_frames.h"
#include "engine/audio_format.h"
#include "engine/midi_messages.h"
#include "engine/rate_converter.h"
#include "engine/spsc_ring.h"

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;
typedef uint32_t jack_nframes_t;

namespace plectrum::desktop {

struct JackClientOptions {
  std::string name = "plectrum";  // the server may add a number when it is taken
  bool audio = true;              // out_L and out_R, fed by the mixer; false: MIDI ports only
  bool connectPlayback = true;    // out_L and out_R to the system's first two playback ports
};

class JackClient {
 public:
  // Called on JACK's process thread with each MIDI event, at its place in the period; it must
  // never allocate, lock or wait.
  using MidiReceiver = std::function<void(const uint8_t* bytes, size_t size, int64_t arrivalNs)>;

  // Main thread: tries the server once; alive() says whether that worked. Either way the watcher
  // keeps trying while there is no server.
  static std::unique_ptr<JackClient> create(JackClientOptions options);
  ~JackClient();
  JackClient(const JackClient&) = delete;
  JackClient& operator=(const JackClient&) = delete;

  // Main thread, before the first mix, and the receiver before the first message: what the process
  // callback renders and to whom it hands MIDI input. Each is set once and outlives the client.
  void setMixer(engine::Mixer* mixer) { mixer_.store(mixer, std::memory_order_release); }
  void setMidiReceiver(const MidiReceiver* receiver) {
    receiver_.store(receiver, std::memory_order_release);
  }
  // Main thread: called on the watcher thread whenever the server is lost or found again.
  void setStateWake(std::function<void()> wake);

  // Ends the watcher and the client; quick whether or not a server runs. Later calls do nothing.
  void close();

  bool alive() const { return alive_.load(std::memory_order_acquire); }
  // The client's name as the server gave it ("plectrum", or "plectrum-01" when that is taken).
  std::string name() const;
  uint32_t xruns() const { return xruns_.load(std::memory_order_relaxed); }
  // The longest a process callback took, in nanoseconds: beside the period, whether an xrun
  // could be plectrum's own doing.
  int64_t longestProcessNs() const { return longestProcess_.load(std::memory_order_relaxed); }
  int sampleRate() const { return sampleRate_.load(std::memory_order_relaxed); }
  // False while the server runs at a rate the rate converter does not reach: the audio ports then
  // stay silent.
  bool playsAtServerRate() const {
    return !options_.audio || engine::RateConverter::accepts(sampleRate());
  }
  int bufferFrames() const { return bufferFrames_.load(std::memory_order_relaxed); }

  // MIDI ports of other clients that plectrum can listen to, and those it can send to.
  std::vector<std::string> midiSources();
  std::vector<std::string> midiDestinations();
  // Connects midi_in from a port (or midi_out to one), in place of the last one connected this
  // way; an empty name only undoes that. Kept across a lost server. False with the reason.
  bool connectMidiInput(const std::string& source, std::string& error);
  bool connectMidiOutput(const std::string& destination, std::string& error);
  // Whether MIDI input is played, and MIDI output written; both start off.
  void enableMidiInput(bool on) { inputOn_.store(on, std::memory_order_release); }
  void enableMidiOutput(bool on) { outputOn_.store(on, std::memory_order_release); }
  // Main thread, lock-free: a message for midi_out at the start of the next period. Dropped when
  // the queue is full or output is off.
  void sendMidi(const engine::MidiMessage& message);
  // Main thread: waits (up to a few periods) until the messages sent so far have left.
  void flushMidi();
  // Main thread: waits (up to a few periods) until a process callback begun before has ended, so
  // that what it was given to use (a receiver just taken back) may go.
  void waitForCycle();

 private:
  explicit JackClient(JackClientOptions options);
  bool openClient(bool report);
  void closeClient();
  void watch();
  void restoreConnections();
  std::vector<std::string> midiPorts(unsigned long flags);
  bool reconnect(std::string& current, const std::string& wanted, bool input, std::string& error);

  // JACK's threads.
  static int process(jack_nframes_t frames, void* self);
  static void serverGone(int code, const char* reason, void* self);
  static int xrun(void* self);
  static int bufferSizeChanged(jack_nframes_t frames, void* self);
  void render(engine::FrameSource* mix, float* left, float* right, jack_nframes_t from,
              jack_nframes_t to);

  JackClientOptions options_;
  mutable std::mutex mutex_;  // guards client_ and the connections; never taken by process()
  jack_client_t* client_ = nullptr;
  std::string midiFrom_, midiTo_;  // the ports connected through connectMidi*()
  // Written only while no process callback runs (before activation).
  jack_port_t* outLeft_ = nullptr;
  jack_port_t* outRight_ = nullptr;
  jack_port_t* midiIn_ = nullptr;
  jack_port_t* midiOut_ = nullptr;

  std::atomic<engine::Mixer*> mixer_{nullptr};
  std::atomic<const MidiReceiver*> receiver_{nullptr};
  std::atomic<bool> inputOn_{false}, outputOn_{false};
  std::atomic<bool> alive_{false};
  std::atomic<bool> lost_{false};  // the server went away; the watcher reopens
  std::atomic<uint32_t> xruns_{0};
  std::atomic<int> sampleRate_{0}, bufferFrames_{0};
  engine::SpscRing<engine::MidiMessage, 1024> outgoing_;
  std::atomic<uint64_t> sent_{0}, written_{0};  // messages queued, and taken by process()
  std::atomic<uint64_t> cycles_{0};             // process callbacks ended
  std::atomic<int64_t> longestProcess_{0};
  // Set while no process callback runs (before activation); then process() only.
  engine::RateConverter converter_{engine::kSampleRate};
  MixerFrames mixFrames_;  // process() only

  std::function<void()> wake_;
  std::mutex watchMutex_;  // guards stopping_ for the watcher's waits
  std::condition_variable watchWake_;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace plectrum::desktop
