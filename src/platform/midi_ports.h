// The MIDI connections the options window offers, input and output alike: the choices (none,
// plectrum's own port, the system's ports), the one in use, and whether the output gives each
// string a MIDI channel of its own. The platform opens what is chosen and keeps it in its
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
};

}  // namespace plectrum
