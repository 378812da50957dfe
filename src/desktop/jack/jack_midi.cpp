// Choosing MIDI ports on JACK: connections to plectrum's own ports.
#include "desktop/jack/jack_midi.h"

namespace plectrum::desktop {

JackMidi::~JackMidi() {
  stopListening();
  stopSending();
  client_.setMidiReceiver(nullptr);
  client_.waitForCycle();  // the receiver goes with this object
}

void JackMidi::setReceiver(Receiver receiver) {
  receiver_ = std::move(receiver);
  client_.setMidiReceiver(&receiver_);
}

bool JackMidi::listen(const MidiPortChoice& choice, std::string& error) {
  stopListening();
  if (choice.kind == MidiPortChoice::Kind::kOff) return true;
  std::string source;
  if (choice.kind == MidiPortChoice::Kind::kPort) {
    std::vector<std::string> ports = sources();
    int index = findPort(ports, choice.port, error);
    if (index < 0) return false;
    source = ports[index];
  }
  if (!client_.connectMidiInput(source, error)) return false;
  client_.enableMidiInput(true);
  return true;
}

bool JackMidi::sendTo(const MidiPortChoice& choice, std::string& error) {
  stopSending();
  if (choice.kind == MidiPortChoice::Kind::kOff) return true;
  std::string destination;
  if (choice.kind == MidiPortChoice::Kind::kPort) {
    std::vector<std::string> ports = destinations();
    int index = findPort(ports, choice.port, error);
    if (index < 0) return false;
    destination = ports[index];
  }
  if (!client_.connectMidiOutput(destination, error)) return false;
  client_.enableMidiOutput(true);
  sending_ = true;
  return true;
}

// Once the process callback has stopped playing input, the player is the main thread's again.
void JackMidi::stopListening() {
  client_.enableMidiInput(false);
  client_.waitForCycle();
  std::string ignored;
  client_.connectMidiInput("", ignored);
}

// What was sent before leaves first, so the last note offs reach the port they were meant for.
void JackMidi::stopSending() {
  if (!sending_) return;
  client_.flushMidi();
  client_.enableMidiOutput(false);
  std::string ignored;
  client_.connectMidiOutput("", ignored);
  sending_ = false;
}

}  // namespace plectrum::desktop
