// The JACK client: opening it and its ports, the process callback that splits the mix at each
// MIDI event, and the watcher that opens it again after the server went away.
#include "desktop/jack/jack_client.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/mixer.h"

namespace plectrum::desktop {
namespace {

constexpr auto kRetryEvery = std::chrono::seconds(2);
// How long a lost client waits before it is closed (see watch()).
constexpr auto kCloseAfterLoss = std::chrono::seconds(1);
constexpr const char* kOutLeft = "out_L";
constexpr const char* kOutRight = "out_R";
constexpr const char* kMidiIn = "midi_in";
constexpr const char* kMidiOut = "midi_out";

int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// libjack prints a line for every server it fails to reach; the watcher tries every two seconds
// and says so once in its own words.
void ignoreJackMessage(const char*) {}

// Names from a list libjack allocated, freed with it.
std::vector<std::string> takeNames(const char** names) {
  std::vector<std::string> list;
  if (!names) return list;
  for (const char** name = names; *name; ++name) list.emplace_back(*name);
  jack_free(names);
  return list;
}

}  // namespace

std::unique_ptr<JackClient> JackClient::create(JackClientOptions options) {
  jack_set_error_function(ignoreJackMessage);
  jack_set_info_function(ignoreJackMessage);
  std::unique_ptr<JackClient> client(new JackClient(std::move(options)));
  {
    std::lock_guard lock(client->mutex_);
    client->openClient(false);
  }
  client->watcher_ = std::thread([c = client.get()] { c->watch(); });
  return client;
}

JackClient::JackClient(JackClientOptions options) : options_(std::move(options)) {}

JackClient::~JackClient() {
  close();
}

void JackClient::setStateWake(std::function<void()> wake) {
  std::lock_guard lock(watchMutex_);
  wake_ = std::move(wake);
}

void JackClient::close() {
  {
    std::lock_guard lock(watchMutex_);
    stopping_ = true;
  }
  watchWake_.notify_all();
  if (watcher_.joinable()) watcher_.join();
  std::lock_guard lock(mutex_);
  closeClient();
}

std::string JackClient::name() const {
  std::lock_guard lock(mutex_);
  return client_ ? jack_get_client_name(client_) : options_.name;
}

// With mutex_ held, on the main thread at the start or on the watcher thread.
bool JackClient::openClient(bool report) {
  jack_status_t status{};
  client_ = jack_client_open(options_.name.c_str(), JackNoStartServer, &status);
  if (!client_) return false;
  int rate = static_cast<int>(jack_get_sample_rate(client_));
  // Beyond what the converter reaches, the ports stay and MIDI works, silent.
  if (options_.audio && !engine::RateConverter::accepts(rate)) {
    std::fprintf(stderr,
                 "plectrum: the JACK server runs at %d Hz, and plectrum plays at %.0f to %.0f Hz; "
                 "no sound through JACK\n",
                 rate, engine::RateConverter::kLowestRate, engine::RateConverter::kHighestRate);
  } else {
    converter_ = engine::RateConverter(rate);  // a fresh one: nothing of the last server's mix
  }
  sampleRate_.store(rate, std::memory_order_relaxed);
  bufferFrames_.store(static_cast<int>(jack_get_buffer_size(client_)), std::memory_order_relaxed);
  auto audioPort = [&](const char* name) {
    return jack_port_register(client_, name, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  };
  outLeft_ = options_.audio ? audioPort(kOutLeft) : nullptr;
  outRight_ = options_.audio ? audioPort(kOutRight) : nullptr;
  midiIn_ = jack_port_register(client_, kMidiIn, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  midiOut_ = jack_port_register(client_, kMidiOut, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  bool ports = midiIn_ && midiOut_ && (!options_.audio || (outLeft_ && outRight_));
  jack_set_process_callback(client_, &JackClient::process, this);
  jack_set_xrun_callback(client_, &JackClient::xrun, this);
  jack_set_buffer_size_callback(client_, &JackClient::bufferSizeChanged, this);
  jack_on_info_shutdown(
      client_,
      [](jack_status_t code, const char* reason, void* self) {
        serverGone(static_cast<int>(code), reason, self);
      },
      this);
  lost_.store(false, std::memory_order_release);
  if (!ports || jack_activate(client_) != 0) {
    std::fprintf(stderr, "plectrum: the JACK server refused plectrum's ports\n");
    closeClient();
    return false;
  }
  alive_.store(true, std::memory_order_release);
  restoreConnections();
  if (report) std::fprintf(stderr, "plectrum: the JACK server is back; sound and MIDI again\n");
  return true;
}

// With mutex_ held. A client whose server has gone is closed as well, to free what it holds.
void JackClient::closeClient() {
  alive_.store(false, std::memory_order_release);
  if (!client_) return;
  if (!lost_.load(std::memory_order_acquire)) jack_deactivate(client_);
  jack_client_close(client_);
  client_ = nullptr;
  outLeft_ = outRight_ = midiIn_ = midiOut_ = nullptr;
}

// With mutex_ held, on a client just activated.
void JackClient::restoreConnections() {
  std::string own = jack_get_client_name(client_);
  if (options_.audio && options_.connectPlayback) {
    std::vector<std::string> playback = takeNames(jack_get_ports(
        client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput | JackPortIsPhysical));
    const char* outs[] = {kOutLeft, kOutRight};
    for (size_t i = 0; i < 2 && i < playback.size(); ++i) {
      jack_connect(client_, (own + ":" + outs[i]).c_str(), playback[i].c_str());
    }
  }
  if (!midiFrom_.empty()) jack_connect(client_, midiFrom_.c_str(), (own + ":" + kMidiIn).c_str());
  if (!midiTo_.empty()) jack_connect(client_, (own + ":" + kMidiOut).c_str(), midiTo_.c_str());
}

// The loss is said at once, and the lost client closed a while later: JACK's own threads may
// still be on their way out of the shutdown that told of it, and jack_client_close beside them
// can hang inside libjack (seen once in a run of the JACK test: the watcher stuck in it, holding
// mutex_, and the main thread with it).
void JackClient::watch() {
  std::unique_lock watchLock(watchMutex_);
  std::optional<std::chrono::steady_clock::time_point> lossSaid;
  while (!stopping_) {
    watchWake_.wait_for(watchLock, kRetryEvery);
    if (stopping_) break;
    bool gone = lost_.load(std::memory_order_acquire);
    if (gone && !lossSaid) {
      lossSaid = std::chrono::steady_clock::now();
      std::fprintf(stderr,
                   "plectrum: the JACK server has gone away; no sound or MIDI through JACK until "
                   "it is back (trying every %d s)\n",
                   static_cast<int>(kRetryEvery.count()));
      if (wake_) wake_();
      continue;
    }
    if (gone && std::chrono::steady_clock::now() - *lossSaid < kCloseAfterLoss) continue;
    bool found = false;
    {
      std::lock_guard lock(mutex_);
      if (gone) {
        closeClient();
        lost_.store(false, std::memory_order_release);  // closed: from now on, only reopened
        lossSaid.reset();
      }
      if (!client_) found = openClient(true);
    }
    if (found && wake_) wake_();
  }
}

std::vector<std::string> JackClient::midiPorts(unsigned long flags) {
  std::lock_guard lock(mutex_);
  if (!client_ || !alive()) return {};
  std::string own = std::string(jack_get_client_name(client_)) + ":";
  std::vector<std::string> names =
      takeNames(jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, flags));
  std::erase_if(names, [&](const std::string& name) { return name.starts_with(own); });
  return names;
}

std::vector<std::string> JackClient::midiSources() {
  return midiPorts(JackPortIsOutput);
}

std::vector<std::string> JackClient::midiDestinations() {
  return midiPorts(JackPortIsInput);
}

bool JackClient::reconnect(std::string& current, const std::string& wanted, bool input,
                           std::string& error) {
  std::lock_guard lock(mutex_);
  bool live = client_ && alive();
  std::string own =
      live ? std::string(jack_get_client_name(client_)) + ":" + (input ? kMidiIn : kMidiOut) : "";
  auto connect = [&](const std::string& other, bool on) {
    const char* from = input ? other.c_str() : own.c_str();
    const char* to = input ? own.c_str() : other.c_str();
    return on ? jack_connect(client_, from, to) : jack_disconnect(client_, from, to);
  };
  if (live && !current.empty()) connect(current, false);
  current.clear();
  if (wanted.empty()) return true;
  if (!live) {
    error = "no JACK server running";
    return false;
  }
  int result = connect(wanted, true);
  if (result != 0 && result != EEXIST) {
    error = "JACK cannot connect it";
    return false;
  }
  current = wanted;
  return true;
}

bool JackClient::connectMidiInput(const std::string& source, std::string& error) {
  return reconnect(midiFrom_, source, true, error);
}

bool JackClient::connectMidiOutput(const std::string& destination, std::string& error) {
  return reconnect(midiTo_, destination, false, error);
}

void JackClient::sendMidi(const engine::MidiMessage& message) {
  if (!outputOn_.load(std::memory_order_acquire) || !alive()) return;
  if (outgoing_.push(message)) sent_.fetch_add(1, std::memory_order_release);
}

void JackClient::flushMidi() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  uint64_t sent = sent_.load(std::memory_order_acquire);
  while (alive() && written_.load(std::memory_order_acquire) < sent &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void JackClient::waitForCycle() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  uint64_t start = cycles_.load(std::memory_order_acquire);
  while (alive() && cycles_.load(std::memory_order_acquire) < start + 2 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// JACK's process thread: never allocates, locks or waits. MIDI out first, then the mix, split at
// every MIDI input event so that each one is played at its own frame.
int JackClient::process(jack_nframes_t frames, void* self) {
  auto& c = *static_cast<JackClient*>(self);
  int64_t began = steadyNanoseconds();
  void* out = jack_port_get_buffer(c.midiOut_, frames);
  jack_midi_clear_buffer(out);
  uint64_t taken = 0;
  c.outgoing_.drain([&](const engine::MidiMessage& message) {
    jack_midi_event_write(out, 0, message.data(), message.size());
    ++taken;
  });
  if (taken) c.written_.fetch_add(taken, std::memory_order_release);

  float* left =
      c.outLeft_ ? static_cast<float*>(jack_port_get_buffer(c.outLeft_, frames)) : nullptr;
  float* right =
      c.outRight_ ? static_cast<float*>(jack_port_get_buffer(c.outRight_, frames)) : nullptr;
  void* in = jack_port_get_buffer(c.midiIn_, frames);
  const MidiReceiver* receiver = c.inputOn_.load(std::memory_order_acquire)
                                     ? c.receiver_.load(std::memory_order_acquire)
                                     : nullptr;
  engine::Mixer* mixer = c.mixer_.load(std::memory_order_acquire);
  engine::FrameSource* mix = nullptr;
  if (mixer && c.playsAtServerRate()) {
    c.mixFrames_.use(*mixer);
    mix = &c.mixFrames_;
  }
  jack_nframes_t done = 0;
  uint32_t count = receiver ? jack_midi_get_event_count(in) : 0;
  for (uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, in, i) != 0) continue;
    jack_nframes_t at = std::min(event.time, frames);
    if (left && at > done) c.render(mix, left, right, done, at);
    done = std::max(done, at);
    if (left && mix) c.converter_.catchUp(*mix);
    (*receiver)(event.buffer, event.size, began);
  }
  if (left) c.render(mix, left, right, done, frames);
  int64_t took = steadyNanoseconds() - began;
  if (took > c.longestProcess_.load(std::memory_order_relaxed)) {
    c.longestProcess_.store(took, std::memory_order_relaxed);
  }
  c.cycles_.fetch_add(1, std::memory_order_release);
  return 0;
}

// Process thread: frames [from, to) of both outputs at the server's rate; silence without a mix.
void JackClient::render(engine::FrameSource* mix, float* left, float* right, jack_nframes_t from,
                        jack_nframes_t to) {
  if (!mix) {
    std::fill(left + from, left + to, 0.0f);
    std::fill(right + from, right + to, 0.0f);
    return;
  }
  converter_.render(*mix, left + from, right + from, static_cast<int>(to - from));
}

// A JACK thread: only marks the client lost and wakes the watcher, which reopens it; no JACK call
// is allowed here, and nothing waits.
void JackClient::serverGone(int, const char*, void* self) {
  auto& c = *static_cast<JackClient*>(self);
  c.lost_.store(true, std::memory_order_release);
  c.alive_.store(false, std::memory_order_release);
  c.watchWake_.notify_all();
}

// JACK's notification thread: counts, never allocates, locks or waits.
int JackClient::xrun(void* self) {
  static_cast<JackClient*>(self)->xruns_.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

// JACK's notification thread: the process callback renders any period in blocks, so only the
// figure changes; never allocates, locks or waits.
int JackClient::bufferSizeChanged(jack_nframes_t frames, void* self) {
  static_cast<JackClient*>(self)->bufferFrames_.store(static_cast<int>(frames),
                                                      std::memory_order_relaxed);
  return 0;
}

}  // namespace plectrum::desktop
