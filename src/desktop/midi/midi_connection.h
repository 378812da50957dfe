// plectrum's connection to the MIDI system through RtMidi: the ALSA sequencer on a desktop, or
// a JACK server (PipeWire's JACK too). One input and one output, each listening to or sending
// to a port of the system, or to a virtual port of plectrum's own that other programs connect
// to. RtMidi stays inside this file pair.
//
// Threads: everything here belongs to the main thread except the receiver, which RtMidi calls
// on its own MIDI thread (ALSA's input thread, or JACK's process thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/midi/midi_options.h"
#include "desktop/midi/midi_port_choice.h"
#include "engine/midi_messages.h"

class RtMidiIn;
class RtMidiOut;

namespace plectrum::desktop {

class MidiConnection {
 public:
  // Called on the MIDI thread with each message and its arrival in steady-clock nanoseconds.
  using Receiver = std::function<void(const uint8_t* bytes, size_t size, int64_t arrivalNs)>;

  // kAuto takes the ALSA sequencer where there is one, else a running JACK server. nullptr,
  // with the reason in error, when the system asked for is not there.
  static std::unique_ptr<MidiConnection> open(MidiApi api, std::string& error);
  ~MidiConnection();
  MidiConnection(const MidiConnection&) = delete;
  MidiConnection& operator=(const MidiConnection&) = delete;

  const char* systemName() const;  // "ALSA" or "JACK"

  // The ports plectrum can listen to, and those it can send to, as the system names them now.
  std::vector<std::string> sources();
  std::vector<std::string> destinations();

  // Replaces the input (or output) with the one chosen; false with the reason in error, and
  // then that direction is closed. The receiver is called from the first message on.
  bool listen(const MidiPortChoice& choice, Receiver receiver, std::string& error);
  bool sendTo(const MidiPortChoice& choice, std::string& error);
  void stopListening();
  void stopSending();
  bool sending() const { return sending_; }

  void send(const engine::MidiMessage& message);

 private:
  MidiConnection(std::unique_ptr<RtMidiIn> in, std::unique_ptr<RtMidiOut> out);
  static void receive(double seconds, std::vector<unsigned char>* message, void* self);
  std::string takeError();

  std::unique_ptr<RtMidiIn> in_;
  std::unique_ptr<RtMidiOut> out_;
  Receiver receiver_;
  bool listening_ = false;
  bool sending_ = false;
  std::string lastError_;
};

}  // namespace plectrum::desktop
