// MIDI for the whole program: the connection to the MIDI system, MIDI input played on the
// mixer's live notes, the guitar's own notes sent out, the chosen ports and channels kept in
// the settings, and the choices the options window offers. Without a MIDI system it says so in
// one line and the program runs as before.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/audio/note_tap.h"
#include "desktop/jack/jack_client.h"
#include "desktop/midi/midi_note_sender.h"
#include "desktop/midi/midi_options.h"
#include "desktop/midi/midi_system.h"
#include "desktop/midi/midi_tuning.h"
#include "engine/live_notes.h"
#include "engine/midi_chord_catcher.h"
#include "engine/midi_note_player.h"
#include "platform/midi_ports.h"
#include "platform/preference_store.h"

namespace plectrum::desktop {

// The settings' keys.
inline constexpr const char* kMidiInputKey = "midiInPort";
inline constexpr const char* kMidiOutputKey = "midiOutPort";
inline constexpr const char* kMidiChannelPerStringKey = "midiChannelPerString";
inline constexpr const char* kMidiOutStringOrderKey =
    "midiOutStringOrder";  // "highFirst", "lowFirst"
inline constexpr const char* kMidiInStringChoiceKey = "midiInStringChoice";  // "pitch", "channel"
inline constexpr const char* kMidiBaseChannelKey = "midiBaseChannel";        // 1..11

class MidiLink : public MidiPorts {
 public:
  MidiLink(MidiOptions options, PreferenceStore& store, engine::LiveNotes& live, NoteTap& tap,
           std::ostream& errors);
  ~MidiLink() override;
  MidiLink(const MidiLink&) = delete;
  MidiLink& operator=(const MidiLink&) = delete;

  // Connects and opens the chosen ports; problems are one line each on errors. With the program's
  // JACK client (the sound goes through JACK), MIDI takes that client's ports; else the ALSA
  // sequencer as asked for, or a JACK client for MIDI alone.
  void start(JackClient* soundClient = nullptr);
  // Ends the notes still sounding out there and closes the ports: quitting.
  void stop();
  // Whether MIDI works now: false without a system, or while a JACK server is gone.
  bool connected() const { return connection_ && connection_->alive(); }
  // Whether MIDI goes through a JACK client (the sound's, or one of its own).
  bool usesJack() const { return connection_ && std::string(connection_->systemName()) == "JACK"; }

  // Main thread, once per frame: the tuning and envelope MIDI input plays with.
  void update(const MidiTuning& tuning, float startVolume, float attackStep, float releaseStep);
  engine::MidiNotePlayer& player() { return player_; }
  // Each string's channel as MIDI out orders them, for a take's MIDI file.
  StringChannels stringChannels() const { return sender_.stringChannels(); }
  engine::MidiChordCatcher& chordCatcher() { return catcher_; }

  // The options window's choices.
  std::vector<std::string> choices(Direction direction) override;
  int chosen(Direction direction) override;
  void choose(Direction direction, int index) override;
  bool channelPerString() override;
  void setChannelPerString(bool perString) override;
  bool highStringFirst() override;
  void setHighStringFirst(bool highFirst) override;
  bool inputChannelPerString() override;
  void setInputChannelPerString(bool perString) override;
  int baseChannel() override;
  void setBaseChannel(int channel) override;

 private:
  std::unique_ptr<MidiSystem> openSystem(JackClient* soundClient, std::string& error);
  MidiPortChoice initialChoice(const std::optional<std::string>& given, const char* key);
  void open(Direction direction, const MidiPortChoice& choice);
  const std::vector<std::string>& ports(Direction direction);
  MidiPortChoice& current(Direction direction);

  MidiOptions options_;
  PreferenceStore& store_;
  engine::LiveNotes& live_;
  NoteTap& tap_;
  std::ostream& errors_;
  engine::MidiNotePlayer player_;
  engine::MidiChordCatcher catcher_{player_};  // in front of the player
  MidiNoteSender sender_;
  std::unique_ptr<JackClient> ownJack_;  // a JACK client for MIDI alone
  std::unique_ptr<MidiSystem> connection_;
  MidiPortChoice input_{.kind = MidiPortChoice::Kind::kOff};
  MidiPortChoice output_{.kind = MidiPortChoice::Kind::kOff};
  std::vector<std::string> sources_, destinations_;
  std::chrono::steady_clock::time_point portsListed_{};
};

}  // namespace plectrum::desktop
