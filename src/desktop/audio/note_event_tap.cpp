// The tapped voice: events first, then the voice itself.
#include "desktop/audio/note_event_tap.h"

#include <algorithm>
#include <cmath>

namespace plectrum::desktop {

void TappedVoice::play() {
  if (sounding_) listener_->noteOff(stringId_, midiNote_);
  int velocity = std::clamp(static_cast<int>(std::lround(inner_->volume() * 127.0f)), 1, 127);
  listener_->noteOn(stringId_, midiNote_, velocity);
  sounding_ = true;
  inner_->play();
}

void TappedVoice::stop() {
  if (sounding_) listener_->noteOff(stringId_, midiNote_);
  sounding_ = false;
  inner_->stop();
}

}  // namespace plectrum::desktop
