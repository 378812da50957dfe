// Construction of the controller, and the rules of its state the platform asks about: the
// envelope in force and the strings' open notes.
#include "core/start_script.h"

#include "core/capo.h"

namespace plectrum {

StartScript::StartScript(Platform platform) : platform(platform) {}

Envelope StartScript::envelopeInForce() const {
  return {startAttackVolume, volumeAttackStep, volumeReleaseStep};
}

OpenStrings StartScript::soundingOpenStrings() const {
  OpenStrings open{.capoFret = capoFret};
  for (int s = 1; s <= 6; ++s) open.soundingNotes[s] = soundingOpenNote(*this, s);
  return open;
}

}  // namespace plectrum
