// The note samples: mono recordings per pitch (note id), shared by the six strings, for the
// guitar being heard, in velocity layers (velocity_layers.h). Each guitar's default layer is
// rendered in the background, in tune and at the first guitar's loudness, and then replaces the
// guitar being heard in one atomic step, so a guitar change never silences the instrument; the
// first guitar's notes are heard one by one as soon as each is rendered. The other layers follow
// in one pass over the notes (one renderer per worker for all of them) and are heard together
// once complete; until then a strike plays the nearest layer there is, the default one. Guitars
// once rendered stay, so going back to one is immediate.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio_format.h"
#include "engine/note_sample.h"
#include "engine/note_velocity.h"
#include "engine/sample_shaping.h"
#include "engine/velocity_layers.h"
#include "platform/sound_options.h"

namespace plectrum::engine {

enum class SampleSource { kNone, kSoundFont, kBuiltIn };

struct SampleBankOptions {
  std::string soundFontPath;  // empty: Debian's default General MIDI SoundFont
  bool useSoundFont = true;   // false: the built-in synthesiser straight away
  int threads = 0;            // rendering threads; 0 picks a few from the hardware
};

using SampleSet = std::array<NoteSample, kNoteCount>;

// One guitar's layers; a layer's notes are read only once its bit in readyLayers is set.
struct GuitarSamples {
  std::array<SampleSet, kLayerCount> layers;
  std::atomic<uint32_t> readyLayers{0};
};

class SampleBank {
 public:
  SampleBank() = default;
  SampleBank(const SampleBank&) = delete;
  SampleBank& operator=(const SampleBank&) = delete;
  // Stops the rendering early if it still runs, and waits for it.
  ~SampleBank();

  // Main thread. Starts the rendering thread and returns at once; it renders the chosen guitar (the
  // steel string unless chooseGuitar() came first). Only the first call counts. A SoundFont that
  // cannot be loaded is reported in one line on stderr, and the built-in synthesiser renders
  // instead.
  void startRendering(const SampleBankOptions& options);
  // Main thread: asks for another guitar; returns at once (a short lock shared with the bank's
  // thread, never taken by the audio thread). The latest choice wins.
  void chooseGuitar(GuitarChoice choice);

  // Any thread, lock-free: true once the first guitar's set is heard.
  // waitUntilReady() and waitUntilHeard() block until then: never on the audio thread.
  bool ready() const { return current_.load(std::memory_order_acquire) != nullptr; }
  void waitUntilReady() const;
  // Any thread, lock-free: the guitar whose samples are heard, or nothing before the first set.
  std::optional<GuitarChoice> heardGuitar() const;
  void waitUntilHeard(GuitarChoice choice) const;
  // Any thread, lock-free: where the samples came from; kNone until the source is decided.
  SampleSource source() const { return source_.load(std::memory_order_acquire); }
  // Any thread, lock-free: how many layers of the guitar heard can be played (0 before the
  // first). waitUntilLayered() blocks until all of them can: never on the audio thread.
  int layersHeard() const;
  void waitUntilLayered() const;

  // Audio thread: the sample of a note id struck at `velocity` (the nearest layer rendered), or
  // nullptr while the note is not rendered. Never allocates, locks or waits; a sample once
  // published stays valid for the bank's life.
  const NoteSample* sample(int noteId, int velocity = kDefaultVelocity) const {
    const GuitarSamples* set = current_.load(std::memory_order_acquire);
    if (!set) return firstNotes_[noteId].load(std::memory_order_acquire);
    int layer = nearestLayer(velocity, set->readyLayers.load(std::memory_order_acquire));
    return &set->layers[layer][noteId];
  }

 private:
  // The bank's thread's record of a guitar: its samples, and how each note's default layer was
  // rendered, which its other layers follow.
  struct Guitar {
    std::unique_ptr<GuitarSamples> samples;
    std::array<SampleShape, kNoteCount> shapes{};
    std::array<double, kNoteCount> bendCents{};
    bool reported = false;  // a SoundFont without it was said on stderr
  };

  void run(SampleBankOptions options);
  void renderDefaultLayer(const SampleBankOptions& options, GuitarChoice choice, Guitar& guitar);
  void renderOtherLayers(const SampleBankOptions& options, GuitarChoice choice, Guitar& guitar);
  // Runs job(renderer, note) for every note, on a few threads with a renderer each, until
  // stop() says otherwise (checked between notes). False when stopped early.
  bool forEachNote(const SampleBankOptions& options, GuitarChoice choice, Guitar& guitar,
                   const std::function<void(class NoteRenderer&, int)>& job,
                   const std::function<bool()>& stop);
  std::optional<GuitarChoice> nextWork();
  bool layered(int heard) const;

  std::mutex mutex_;  // guards wanted_ between the main thread and the bank's thread
  std::condition_variable wake_;
  GuitarChoice wanted_ = GuitarChoice::kSteel;
  // wanted_ as the workers look at it without the lock: a layer gives way to a guitar change.
  std::atomic<GuitarChoice> wantedNow_{GuitarChoice::kSteel};
  bool started_ = false;
  // The bank's thread only.
  std::array<Guitar, kGuitarChoiceCount> guitars_;
  float loudness_ = 0.0f;  // the first set's, which the later ones match
  // The first guitar's notes, each published as it is rendered, until its layer is heard whole.
  std::array<std::atomic<const NoteSample*>, kNoteCount> firstNotes_{};
  std::atomic<const GuitarSamples*> current_{nullptr};
  std::atomic<int> heard_{-1};
  std::atomic<int> layersDone_{0};  // counts the passes completed, for waitUntilLayered()
  std::atomic<bool> cancel_{false};
  std::atomic<SampleSource> source_{SampleSource::kNone};
  std::thread thread_;
};

}  // namespace plectrum::engine
