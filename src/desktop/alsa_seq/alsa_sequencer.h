// MIDI through the ALSA sequencer (libasound, kept to the files of this folder): one client,
// named "plectrum" or for the session, with two ports named for their direction, midi_in (others
// write to it and subscribe it to their ports) and midi_out (others read it and subscribe to
// it). Choosing a port of another client subscribes it to ours, in place of the one chosen
// before; subscriptions made from outside (aconnect, a patchbay) work alike. Input is read on a
// thread of the connection's own, woken by the sequencer or to quit; output is written directly.
//
// Threads: everything here belongs to the main thread except the receiver, called on the input
// thread, which may not call back into this object.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/alsa_seq/sequencer_codec.h"
#include "desktop/alsa_seq/sequencer_ports.h"
#include "desktop/midi/midi_system.h"

typedef struct _snd_seq snd_seq_t;

namespace plectrum::desktop {

class AlsaSequencer : public MidiSystem {
 public:
  // nullptr, with the reason in error, when there is no sequencer (no /dev/snd/seq).
  static std::unique_ptr<AlsaSequencer> open(const std::string& clientName, std::string& error);
  ~AlsaSequencer() override;
  AlsaSequencer(const AlsaSequencer&) = delete;
  AlsaSequencer& operator=(const AlsaSequencer&) = delete;

  const char* systemName() const override { return "ALSA"; }
  int clientId() const { return client_; }

  std::vector<std::string> sources() override;
  std::vector<std::string> destinations() override;
  void setReceiver(Receiver receiver) override;
  bool listen(const MidiPortChoice& choice, std::string& error) override;
  bool sendTo(const MidiPortChoice& choice, std::string& error) override;
  void stopListening() override;
  void stopSending() override;
  bool sending() const override { return sending_; }
  void send(const engine::MidiMessage& message) override;

 private:
  struct Address {
    int client;
    int port;
  };

  AlsaSequencer(snd_seq_t* sequencer, int wakeFd);
  bool createPorts(const std::string& clientName, std::string& error);
  std::vector<SequencerPort> ports();  // every port of every client
  std::vector<SequencerPort> offered(bool sources);
  std::vector<std::string> offeredNames(bool sources);
  std::optional<Address> find(const MidiPortChoice& choice, bool sources, std::string& error);
  void readInput();  // the input thread
  void takeEvents();

  snd_seq_t* sequencer_;
  int wakeFd_;  // written once to end the input thread
  int client_ = -1;
  int inPort_ = -1;
  int outPort_ = -1;
  std::mutex sequencerMutex_;  // guards sequencer_ and the codecs between the two threads
  SequencerCodec inCodec_, outCodec_;
  std::optional<Address> from_, to_;  // the ports subscribed through listen() and sendTo()
  bool sending_ = false;

  // Held while the receiver runs: once stopListening() has it, no message is being played.
  std::mutex deliveryMutex_;
  bool listening_ = false;
  Receiver receiver_;

  std::thread input_;
};

}  // namespace plectrum::desktop
