// Wiring MIDI into the program, and the options window's view of it.
#include "desktop/midi/midi_link.h"

#include <algorithm>
#include <utility>

#include "desktop/alsa_seq/alsa_sequencer.h"
#include "desktop/jack/jack_midi.h"

namespace plectrum::desktop {
namespace {

using Direction = MidiPorts::Direction;

// Port lists are asked for in every GUI pass; the system is asked again at most this often.
constexpr auto kPortListAge = std::chrono::seconds(1);
// With the captions "Off", own port, A, B, choice 3 is B, which is names[1] in the system's list.
constexpr int kFirstPortChoice = 2;  // after "Off" and plectrum's own port

const char* directionName(Direction direction) {
  return direction == Direction::kInput ? "input" : "output";
}

const char* keyOf(Direction direction) {
  return direction == Direction::kInput ? kMidiInputKey : kMidiOutputKey;
}

std::string ownPortCaption() {
  return std::string(kOwnPortName) + " (own port)";
}

}  // namespace

MidiLink::MidiLink(MidiOptions options, PreferenceStore& store, engine::LiveNotes& live,
                   NoteTap& tap, std::ostream& errors)
    : options_(std::move(options)),
      store_(store),
      live_(live),
      tap_(tap),
      errors_(errors),
      player_(live),
      sender_([this](const engine::MidiMessage& message) {
        // connection_ is looked up for each message, so a new connection needs no rewiring, and
        // messages sent while there is none are dropped.
        if (connection_) connection_->send(message);
      }) {
  // The stored text asks about a channel per string, the sender about one channel, hence the test
  // for "no". Here and below, a missing or unknown text gives the default.
  sender_.setOneChannel(store_.getString(kMidiChannelPerStringKey, "yes") == "no");
  sender_.setStringOrder(store_.getString(kMidiOutStringOrderKey, "highFirst") == "lowFirst"
                             ? MidiStringOrder::kLowEFirst
                             : MidiStringOrder::kHighEFirst);
  player_.setStringChoice(store_.getString(kMidiInStringChoiceKey, "pitch") == "channel"
                              ? engine::MidiStringChoice::kChannelPerString
                              : engine::MidiStringChoice::kByPitch);
  // Both clamp a stored value out of range.
  sender_.setBaseChannel(store_.getInt(kMidiBaseChannelKey, 1));
  // The player takes the channel the sender settled on, not the stored one, so input and output
  // agree.
  player_.setBaseChannel(sender_.baseChannel());
  tap_.addListener(&sender_);
}

MidiLink::~MidiLink() {
  // Comes before the listener is removed, so the sender is still listening when stop() ends the
  // tap's notes.
  stop();
  tap_.removeListener(&sender_);
}

void MidiLink::start(JackClient* soundClient) {
  // A second start while connected changes nothing; after stop() the system is opened afresh.
  if (!options_.enabled || connection_) return;
  std::string error;
  connection_ = openSystem(soundClient, error);
  if (!connection_) {
    errors_ << "plectrum: no MIDI (" << error << "); running without MIDI\n";
    return;
  }
  // Has to come before the input is opened, since messages may arrive as soon as it listens.
  connection_->setReceiver([this](const uint8_t* bytes, size_t size, int64_t arrivalNs) {
    catcher_.handle(bytes, size, arrivalNs);
  });
  open(Direction::kInput, initialChoice(options_.input, kMidiInputKey));
  open(Direction::kOutput, initialChoice(options_.output, kMidiOutputKey));
}

std::unique_ptr<MidiSystem> MidiLink::openSystem(JackClient* soundClient, std::string& error) {
  // With kAuto, a JACK client already playing the sound is used for MIDI too, and ALSA is not
  // tried. Without one, ALSA comes first and a JACK client of our own second. kJack goes straight
  // to JACK, and kAlsa never gets there.
  if (options_.api == MidiApi::kAlsa || (options_.api == MidiApi::kAuto && !soundClient)) {
    if (auto alsa = AlsaSequencer::open(options_.clientName, error)) return alsa;
    if (options_.api == MidiApi::kAlsa) return nullptr;
  }
  JackClient* client = soundClient;
  if (!client) {
    // Used when the sound doesn't run on JACK: a client with MIDI ports only. It is held in
    // ownJack_ because JackMidi keeps just a reference to it.
    ownJack_ = JackClient::create({.name = options_.clientName, .audio = false});
    if (!ownJack_->alive()) {
      // Without this the client's watcher thread would go on looking for a server.
      ownJack_.reset();
      error = options_.api == MidiApi::kJack ? "no JACK server running"
                                             : "no ALSA sequencer and no JACK server running";
      return nullptr;
    }
    client = ownJack_.get();
  }
  return std::make_unique<JackMidi>(*client);
}

void MidiLink::stop() {
  if (!connection_) return;
  // The order matters: the notes are ended while connection_ can still carry their messages, and
  // the connection goes before ownJack_, because JackMidi's destructor still calls its client. A
  // client passed to start() belongs to the caller and stays open.
  tap_.endAll();
  sender_.allNotesOff();
  connection_.reset();
  ownJack_.reset();
}

MidiPortChoice MidiLink::initialChoice(const std::optional<std::string>& given, const char* key) {
  // A choice given in the options wins over the stored one; with neither it is plectrum's own
  // port.
  return choiceFromStored(given ? *given : store_.getString(key, "own"));
}

// Opens one direction and records in current() what was really opened. A port that can't be found
// or opened is reported and replaced by plectrum's own port through one further call; if that
// fails as well, the direction stays off. connection_ must be set.
void MidiLink::open(Direction direction, const MidiPortChoice& wanted) {
  MidiPortChoice choice = wanted;
  std::string error;
  bool found = true;
  if (choice.kind == MidiPortChoice::Kind::kPort) {
    const std::vector<std::string>& names = ports(direction);
    int index = findPort(names, choice.port, error);
    found = index >= 0;
    if (found) choice.port = names[index];  // the full name, as the system gives it
  }
  bool opened = false;
  if (found && direction == Direction::kInput) {
    connection_->stopListening();
    // The old port's notes end; with no MIDI thread running the player is the main thread's.
    static constexpr uint8_t kAllNotesOff[] = {engine::kMidiControlChange, engine::kMidiAllNotesOff,
                                               0};
    catcher_.handle(kAllNotesOff, sizeof kAllNotesOff, 0);
    opened = connection_->listen(choice, error);
  } else if (found) {
    // Goes out before sendTo() lets go of the old port, so the notes end where they were started.
    if (connection_->sending()) sender_.allNotesOff();
    opened = connection_->sendTo(choice, error);
  }
  if (opened) {
    current(direction) = choice;
    if (direction == Direction::kOutput) sender_.bendRange();
    return;
  }
  // Recorded before the fallback is tried, so a failing own port leaves the direction off.
  current(direction) = {.kind = MidiPortChoice::Kind::kOff};
  bool fallBack = choice.kind == MidiPortChoice::Kind::kPort;
  errors_ << "plectrum: cannot open MIDI " << directionName(direction) << " '"
          << (fallBack ? choice.port : std::string(kOwnPortName)) << "' (" << error << "); "
          << (fallBack ? "using plectrum's own port"
                       : "no MIDI " + std::string(directionName(direction)))
          << "\n";
  // Asks for kOwn, for which fallBack is false, so this goes no deeper than one call.
  if (fallBack) open(direction, {.kind = MidiPortChoice::Kind::kOwn});
}

void MidiLink::update(const MidiTuning& tuning, float startVolume, float attackStep,
                      float releaseStep) {
  player_.setOpenNotes(tuning.soundingOpenNotes, tuning.frets);
  live_.setEnvelope(startVolume, attackStep, releaseStep);
}

const std::vector<std::string>& MidiLink::ports(Direction direction) {
  auto now = std::chrono::steady_clock::now();
  // Both directions share one time stamp, so both lists are read together even when one is asked
  // for. The caller gets a reference to the kept list, and a later call may replace its contents;
  // copy what has to last.
  if (connection_ && now - portsListed_ >= kPortListAge) {
    sources_ = connection_->sources();
    destinations_ = connection_->destinations();
    portsListed_ = now;
  }
  return direction == Direction::kInput ? sources_ : destinations_;
}

MidiPortChoice& MidiLink::current(Direction direction) {
  return direction == Direction::kInput ? input_ : output_;
}

// The position in this list is the index chosen() returns and choose() takes: 0 is off, 1 the own
// port, and ports follow from kFirstPortChoice. Without a connection "Off" is the only entry.
std::vector<std::string> MidiLink::choices(Direction direction) {
  std::vector<std::string> captions = {"Off"};
  if (!connected()) return captions;
  captions.push_back(ownPortCaption());
  const std::vector<std::string>& names = ports(direction);
  captions.insert(captions.end(), names.begin(), names.end());
  // A chosen port that has gone away stays listed while it is the one chosen.
  const MidiPortChoice& choice = current(direction);
  if (choice.kind == MidiPortChoice::Kind::kPort &&
      std::find(names.begin(), names.end(), choice.port) == names.end()) {
    // With ports A and B listed and C chosen but gone, C comes last, and chosen() gives 4.
    captions.push_back(choice.port);
  }
  return captions;
}

int MidiLink::chosen(Direction direction) {
  if (!connected()) return 0;  // a JACK server gone: off until it is back
  const MidiPortChoice& choice = current(direction);
  if (choice.kind == MidiPortChoice::Kind::kOff) return 0;
  if (choice.kind == MidiPortChoice::Kind::kOwn) return 1;
  std::vector<std::string> captions = choices(direction);
  // The search starts past the two fixed captions, so a port that happens to be called "Off" is
  // matched only as a port.
  auto at = std::find(captions.begin() + kFirstPortChoice, captions.end(), choice.port);
  return static_cast<int>(at - captions.begin());
}

void MidiLink::choose(Direction direction, int index) {
  if (!connected()) return;
  std::vector<std::string> captions = choices(direction);
  // With four captions, 9 becomes 3 and -1 becomes 0; there is at least "Off", so the upper bound
  // is never negative.
  index = std::clamp(index, 0, static_cast<int>(captions.size()) - 1);
  MidiPortChoice choice{.kind = MidiPortChoice::Kind::kOff};
  if (index == 1) choice = {.kind = MidiPortChoice::Kind::kOwn};
  if (index >= kFirstPortChoice)
    choice = {.kind = MidiPortChoice::Kind::kPort, .port = captions[index]};
  open(direction, choice);
  // Stores what open() ended up with, not what was asked for: when the port fails and the own port
  // takes its place, the own port is stored.
  store_.setString(keyOf(direction), storedText(current(direction)));
}

bool MidiLink::channelPerString() {
  return !sender_.oneChannel();
}

void MidiLink::setChannelPerString(bool perString) {
  // The sender keeps the opposite sense, so the flag is turned round here and in
  // channelPerString(), while the stored text keeps the window's sense.
  sender_.setOneChannel(!perString);
  store_.setString(kMidiChannelPerStringKey, perString ? "yes" : "no");
}

bool MidiLink::highStringFirst() {
  return sender_.stringOrder() == MidiStringOrder::kHighEFirst;
}

void MidiLink::setHighStringFirst(bool highFirst) {
  sender_.setStringOrder(highFirst ? MidiStringOrder::kHighEFirst : MidiStringOrder::kLowEFirst);
  store_.setString(kMidiOutStringOrderKey, highFirst ? "highFirst" : "lowFirst");
}

bool MidiLink::inputChannelPerString() {
  return player_.stringChoice() == engine::MidiStringChoice::kChannelPerString;
}

// Independent of setChannelPerString(): this one decides how incoming notes find their string,
// that one how outgoing notes are spread over channels.
void MidiLink::setInputChannelPerString(bool perString) {
  player_.setStringChoice(perString ? engine::MidiStringChoice::kChannelPerString
                                    : engine::MidiStringChoice::kByPitch);
  store_.setString(kMidiInStringChoiceKey, perString ? "channel" : "pitch");
}

int MidiLink::baseChannel() {
  return sender_.baseChannel();
}

void MidiLink::setBaseChannel(int channel) {
  sender_.setBaseChannel(channel);
  // Read back from the sender, as in the constructor, so that the player and the store get the
  // channel it accepted even when the one given was out of range.
  player_.setBaseChannel(sender_.baseChannel());
  store_.setInt(kMidiBaseChannelKey, sender_.baseChannel());
}

}  // namespace plectrum::desktop
