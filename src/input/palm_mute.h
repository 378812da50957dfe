// Palm mute from the keyboard: while Shift is held the notes struck are muted by the palm, short
// and dark; with the palm mute switch on, each press of Shift puts the palm on or takes it off.
// Notes already sounding keep the tone they were struck with. Main thread.
#pragma once

namespace plectrum {

class StartScript;

// Before the frame's presses are played, so a strike in the same frame as Shift is muted.
void placePalm(StartScript& s);

}  // namespace plectrum
