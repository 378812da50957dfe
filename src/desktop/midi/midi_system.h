// What MIDI the program speaks through, whichever system carries it: plectrum's client of the ALSA
// sequencer (AlsaSequencer), or the MIDI ports of plectrum's JACK client (JackMidi). One input and
// one output, each listening to or sending to a port of the system, or to plectrum's own port that
// other programs connect to.
//
// Threads: everything here belongs to the main thread except the receiver, which is called on
// the system's MIDI thread (ALSA's input thread, or JACK's process thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/midi/midi_port_choice.h"
#include "engine/midi_messages.h"

namespace plectrum::desktop {

class MidiSystem {
 public:
  // Called on the MIDI thread with each message and its arrival in steady-clock nanoseconds.
  using Receiver = std::function<void(const uint8_t* bytes, size_t size, int64_t arrivalNs)>;

  virtual ~MidiSystem() = default;

  virtual const char* systemName() const = 0;  // "ALSA" or "JACK"
  // False while the system has gone away (a JACK server that stopped); its ports then do nothing.
  virtual bool alive() const { return true; }

  // The ports plectrum can listen to, and those it can send to, as the system names them now.
  virtual std::vector<std::string> sources() = 0;
  virtual std::vector<std::string> destinations() = 0;

  // Once, before the first listen(): who hears the input, for the system's life.
  virtual void setReceiver(Receiver receiver) = 0;
  // Replaces the input (or output) with the one chosen; false with the reason in error, and
  // then that direction is closed.
  virtual bool listen(const MidiPortChoice& choice, std::string& error) = 0;
  virtual bool sendTo(const MidiPortChoice& choice, std::string& error) = 0;
  virtual void stopListening() = 0;
  virtual void stopSending() = 0;
  virtual bool sending() const = 0;

  virtual void send(const engine::MidiMessage& message) = 0;
};

}  // namespace plectrum::desktop
