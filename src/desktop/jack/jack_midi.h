// MIDI through plectrum's JACK client: its ports midi_in and midi_out are plectrum's own ports,
// and a port of another client chosen for either direction is connected to them. Input is played
// in the process callback at each event's frame.
#pragma once

#include "desktop/jack/jack_client.h"
#include "desktop/midi/midi_system.h"

namespace plectrum::desktop {

class JackMidi : public MidiSystem {
 public:
  // The client outlives this object.
  explicit JackMidi(JackClient& client) : client_(client) {}
  ~JackMidi() override;
  JackMidi(const JackMidi&) = delete;
  JackMidi& operator=(const JackMidi&) = delete;

  const char* systemName() const override { return "JACK"; }
  bool alive() const override { return client_.alive(); }
  std::vector<std::string> sources() override { return client_.midiSources(); }
  std::vector<std::string> destinations() override { return client_.midiDestinations(); }
  void setReceiver(Receiver receiver) override;
  bool listen(const MidiPortChoice& choice, std::string& error) override;
  bool sendTo(const MidiPortChoice& choice, std::string& error) override;
  void stopListening() override;
  void stopSending() override;
  bool sending() const override { return sending_; }
  void send(const engine::MidiMessage& message) override { client_.sendMidi(message); }

 private:
  JackClient& client_;
  Receiver receiver_;
  bool sending_ = false;
};

}  // namespace plectrum::desktop
