// The note samples: one mono recording per pitch (note id), shared by the six strings, for the
// guitar being heard. Each guitar's set is rendered in the background, in tune and at the first
// guitar's loudness, and then replaces the set being heard in one atomic step, so a guitar
// change never silences the instrument. The first set's notes are heard one by one as soon as
// each is rendered. Sets once rendered stay, so going back to a guitar is immediate.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio_format.h"
#include "engine/note_sample.h"
#include "platform/sound_options.h"

namespace plectrum::engine {

enum class SampleSource { kNone, kSoundFont, kBuiltIn };

struct SampleBankOptions {
  std::string soundFontPath;  // empty: Debian's default General MIDI SoundFont
  bool useSoundFont = true;   // false: the built-in synthesiser straight away
  int threads = 0;            // rendering threads; 0 picks a few from the hardware
};

using SampleSet = std::array<NoteSample, kNoteCount>;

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

  // Audio thread: the sample of a note id, or nullptr while it is not rendered. Never allocates,
  // locks or waits; a sample once published stays valid for the bank's life.
  const NoteSample* sample(int noteId) const {
    const SampleSet* set = current_.load(std::memory_order_acquire);
    return set ? &(*set)[noteId] : firstNotes_[noteId].load(std::memory_order_acquire);
  }

 private:
  void run(SampleBankOptions options);
  std::unique_ptr<SampleSet> renderSet(const SampleBankOptions& options, GuitarChoice choice);
  void renderWorker(class NoteRenderer& renderer, SampleSet& set, std::atomic<int>& nextNote,
                    bool first);
  std::optional<GuitarChoice> nextWanted();

  std::mutex mutex_;  // guards wanted_ between the main thread and the bank's thread
  std::condition_variable wake_;
  GuitarChoice wanted_ = GuitarChoice::kSteel;
  bool started_ = false;
  // The bank's thread only.
  std::array<std::unique_ptr<SampleSet>, kGuitarChoiceCount> sets_;
  float loudness_ = 0.0f;  // the first set's, which the later ones match
  // The first set's notes, each published as it is rendered, until the set is heard whole.
  std::array<std::atomic<const NoteSample*>, kNoteCount> firstNotes_{};
  std::atomic<const SampleSet*> current_{nullptr};
  std::atomic<int> heard_{-1};
  std::atomic<bool> cancel_{false};
  std::atomic<SampleSource> source_{SampleSource::kNone};
  std::thread thread_;
};

}  // namespace plectrum::engine
