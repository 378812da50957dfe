// plectrum's MIDI through RtMidi: the ALSA sequencer on a desktop (and a JACK server's ports for
// --list-midi). RtMidi stays inside this file pair.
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
#include "desktop/midi/midi_system.h"
#include "engine/midi_messages.h"

class RtMidiIn;
class RtMidiOut;

namespace plectrum::desktop {

class MidiConnection : public MidiSystem {
 public:
  // kAuto takes the ALSA sequencer where there is one, else a running JACK server. nullptr,
  // with the reason in error, when the system asked for is not there.
  static std::unique_ptr<MidiConnection> open(MidiApi api, std::string& error);
  ~MidiConnection() override;
  MidiConnection(const MidiConnection&) = delete;
  MidiConnection& operator=(const MidiConnection&) = delete;

  const char* systemName() const override;
  std::vector<std::string> sources() override;
  std::vector<std::string> destinations() override;
  void setReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }
  bool listen(const MidiPortChoice& choice, std::string& error) override;
  bool sendTo(const MidiPortChoice& choice, std::string& error) override;
  void stopListening() override;
  void stopSending() override;
  bool sending() const override { return sending_; }
  void send(const engine::MidiMessage& message) override;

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
