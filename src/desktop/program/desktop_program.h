// The windowed program: the window, the scene, the platform services and the main loop that
// drives the controller.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/audio/sdl_audio_device.h"
#include "desktop/midi/midi_options.h"

namespace plectrum::desktop {

// Where the sound goes: SDL's audio device, or plectrum's JACK client.
enum class AudioApi { kSdl, kJack };

struct ProgramOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool touch = false;                   // phone-style touch play; the mouse acts as one finger
  std::filesystem::path storePath;      // empty: settings live in memory only
  std::filesystem::path soundFontPath;  // empty: the system's General MIDI SoundFont
  int audioBufferFrames = 0;  // frames: a power of two, 64 .. 2048; 0: defaultDeviceBuffer()
  bool noAds = false;
  std::string adUnitId;  // empty: the program's own ad unit
  std::filesystem::path takesFolder;  // empty: recordingFolder()
  std::filesystem::path
      recordPath;  // empty: no take until the record button, else one from the start
  MidiOptions midi;
  std::optional<AudioApi> audioApi;  // nothing: SDL, but JACK under a session manager
  bool jackConnectPlayback = true;  // with JACK: out_L and out_R to the system's playback ports
  std::string jackClientName = "plectrum";
  int tempo = 0;             // beats a minute for the strum pattern; 0: the stored tempo
  std::string strumPattern;  // a valid pattern's text; empty: the stored pattern
  bool midiChords = false;   // MIDI input strums the chords held on it, this run
  // For end-to-end tests and measurements.
  std::filesystem::path e2eStatePath;  // empty: no state report, else rewritten every frame
  std::filesystem::path statsPath;     // empty: no run figures, else written at exit
  bool skipIntro = false;              // the first frame shows the screen the intro ends on
};

class NsmClient;

// Runs until the window closes, SIGTERM arrives or the controller quits; the exit status. With a
// session manager, tells it once the session's files are open, and answers its saves.
int runProgram(const ProgramOptions& options, NsmClient* session = nullptr);

}  // namespace plectrum::desktop
