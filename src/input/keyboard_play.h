// Keyboard play: 24 keys of the computer keyboard start and release notes off the phone.
#pragma once

namespace plectrum {

class StartScript;

// Starts the notes of the keys that went down in this frame, then releases those that went up.
void playKeyboard(StartScript& script);

}  // namespace plectrum
