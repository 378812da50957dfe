// The MIDI connections the options window offers, input and output alike: the choices (none,
// plectrum's own port, the system's ports), the one in use, whether the output gives each
// string a MIDI channel of its own and in which order, whether input's channel picks the string,
// and the first of the strings' channels. The platform opens what is chosen and keeps it in its
// settings.
#pragma once

#include <string>
#include <vector>

namespace plectrum {

class MidiPorts {
 public:
  enum class Direction { kInput, kOutput };

  virtual ~MidiPorts() = default;
  // The captions of the choices, in the order the window steps through them.
  virtual std::vector<std::string> choices(Direction direction) = 0;
  // The index of the choice in use.
  virtual int chosen(Direction direction) = 0;
  virtual void choose(Direction direction, int index) = 0;
  virtual bool channelPerString() = 0;
  virtual void setChannelPerString(bool perString) = 0;
  // Output's string channels from the high E (string 1 of the guitar's numbering) down, or from
  // the low E up.
  virtual bool highStringFirst() = 0;
  virtual void setHighStringFirst(bool highFirst) = 0;
  // Input's string from the note's channel, as a MIDI guitar sends, or from its pitch.
  virtual bool inputChannelPerString() = 0;
  virtual void setInputChannelPerString(bool perString) = 0;
  // The strings' first channel, in and out: 1..11, so that all six fit.
  virtual int baseChannel() = 0;
  virtual void setBaseChannel(int channel) = 0;
};

}  // namespace plectrum
