// The program's sound: 438 note voices (string 1..6 x note id 0..72) over one sample bank, a
// mixer and the SDL audio device, the choice of guitar and the recording of takes. This is the
// one header the program needs.
//
//   AudioEngine audio({.soundFontPath = path});
//   audio.chooseGuitar(GuitarChoice::kNylon);  // the first guitar, or later another one
//   audio.startSampleRendering();        // returns at once; samples arrive in the background
//   audio.openDevice();                  // false (and one line on stderr): the program runs silent
//   scene voice of (string, note) = audio.voice(string, note);
//   audio.startRecording();              // a take of what the mixer plays, WAV and MIDI
//
// Threads: voice(), the AudioVoice calls, openDevice() and closeDevice() belong to the main
// thread. The audio thread only mixes; voice state reaches it through atomics, so nothing
// blocks. A voice played before its sample is rendered stays silent for that play (the intro
// covers the rendering, which takes well under a second).
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "desktop/audio/sdl_audio_device.h"
#include "desktop/audio/take_recorder.h"
#include "desktop/jack/jack_client.h"
#include "engine/audio_format.h"
#include "engine/mixer.h"
#include "engine/sample_bank.h"
#include "platform/audio_voice.h"
#include "platform/sound_options.h"
#include "platform/strummer.h"

namespace plectrum::desktop {

struct AudioOptions {
  std::string soundFontPath;   // empty: /usr/share/sounds/sf2/default-GM.sf2
  bool useSoundFont = true;    // false: the built-in plucked-string synthesiser
  bool useDevice = true;       // false: openDevice() does nothing and the program runs silent
  int renderThreads = 0;       // 0: a few, from the hardware
  int deviceBufferFrames = 0;  // a power of two, 64 .. 2048; 0: defaultDeviceBuffer()
  std::filesystem::path takesFolder;  // empty: recordingFolder()
};

class AudioEngine : public SoundOptions {
 public:
  using Clock = std::chrono::steady_clock;

  explicit AudioEngine(AudioOptions options = {});
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;
  // Closes the device and the take, then stops any rendering still running.
  ~AudioEngine() override;

  // The voice of a string number 1..6 and a note id 0..72; nullptr for anything else. The
  // pointer stays valid for the engine's life. Note id k sounds MIDI note k + 24.
  AudioVoice* voice(int stringId, int noteId);

  // The sound through plectrum's JACK client in place of the SDL device, from openDevice() on.
  // The client outlives the mixing: it is closed before the engine goes.
  void playThrough(JackClient* client) { jack_ = client; }
  // Opens the sound card (or hands the mixer to the JACK client) and starts mixing into it. False
  // when the options turn the device off, or when there is none (reported in one line on stderr).
  bool openDevice();
  void closeDevice();
  std::string soundOutput() const override;
  bool deviceOpen() const { return jack_ ? jack_->alive() : device_.isOpen(); }
  // Buffers that reached the card too late since the device opened (JACK's xruns). Lock-free.
  uint32_t underruns() const { return jack_ ? jack_->xruns() : device_.underruns(); }
  int deviceBufferFrames() const { return jack_ ? jack_->bufferFrames() : device_.bufferFrames(); }
  AudioThreadPriority audioThreadPriority() const { return device_.threadPriority(); }
  // The JACK client the sound goes through, or nullptr for the sound card.
  const JackClient* jackClient() const { return jack_; }

  // Renders the samples in the background (once; later calls do nothing).
  void startSampleRendering();
  bool samplesReady() const { return bank_.ready(); }
  void waitForSamples() const { bank_.waitUntilReady(); }
  // The velocity layers of the guitar heard that can be played, and a wait for all of them.
  int sampleLayersHeard() const { return bank_.layersHeard(); }
  void waitForSampleLayers() const { bank_.waitUntilLayered(); }
  // Another guitar, rendered in the background while the one heard keeps sounding; before
  // startSampleRendering() it picks the first guitar rendered.
  void chooseGuitar(GuitarChoice choice) override { bank_.chooseGuitar(choice); }
  std::optional<GuitarChoice> heardGuitar() const { return bank_.heardGuitar(); }
  void waitForGuitar(GuitarChoice choice) const { bank_.waitUntilHeard(choice); }

  // Recording: a take into the recording folder, named for the date and time, or into a path
  // of the caller's. The notes go to a .mid file beside the WAV.
  bool startRecording() override {
    return startRecordingTo(options_.takesFolder.empty() ? newTakePath()
                                                         : newTakePath(options_.takesFolder));
  }
  bool startRecordingTo(const std::filesystem::path& wavPath);
  // Where a take's MIDI file puts each string: asked at each take's start (main thread), so
  // the file follows MIDI out's order as it stands then. Unset, the guitar's order from
  // channel 1.
  void takeChannelsFrom(std::function<StringChannels()> channels) {
    takeChannels_ = std::move(channels);
  }
  void stopRecording() override { recorder_.stop(); }
  bool recording() const override { return recorder_.recording(); }
  std::string recordingProblem() const override { return recorder_.problem(); }
  // The take's recorder; it hears the notes as a listener of the program's note tap.
  TakeRecorder& recorder() { return recorder_; }
  const TakeRecorder& recorder() const { return recorder_; }
  engine::SampleSource sampleSource() const { return bank_.source(); }

  // The notes that MIDI input plays beside the controller's voices.
  engine::LiveNotes& liveNotes() { return mixer_.liveNotes(); }
  const engine::LiveNotes& liveNotes() const { return mixer_.liveNotes(); }

  // The right hand: strums placed on their frames by the mixer, and the notes they struck.
  Strummer& strummer() { return mixer_.strums(); }
  engine::StruckNotes& struckNotes() { return mixer_.struckNotes(); }

  // Mixes `frames` frames of interleaved stereo float at 48 kHz into out, exactly as the
  // device would. For tests and tools; only while no device is open.
  void mixOffline(float* out, int frames);

  // The steady-clock time of the audio buffer that first mixed this voice after its latest
  // play(), or nothing while that has not happened (or for a voice that does not exist).
  // Click-to-sound latency is this minus the time of the click. Lock-free.
  std::optional<Clock::time_point> firstMixedAfterPlay(int stringId, int noteId) const;

 private:
  static bool validVoice(int stringId, int noteId);

  AudioOptions options_;
  std::function<StringChannels()> takeChannels_;
  engine::SampleBank bank_;
  TakeRecorder recorder_;
  engine::Mixer mixer_{bank_};
  SdlAudioDevice device_;
  JackClient* jack_ = nullptr;
};

}  // namespace plectrum::desktop
