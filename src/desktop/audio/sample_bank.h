// The note samples: one mono recording per pitch (note id), shared by the six strings. They are
// rendered once in the background; each is published to the audio thread as soon as it is done.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <thread>

#include "desktop/audio/audio_format.h"
#include "desktop/audio/note_sample.h"

namespace plectrum::desktop {

enum class SampleSource { kNone, kSoundFont, kBuiltIn };

struct SampleBankOptions {
  std::string soundFontPath;  // empty: Debian's default General MIDI SoundFont
  bool useSoundFont = true;   // false: the built-in synthesiser straight away
  int threads = 0;            // rendering threads; 0 picks a few from the hardware
};

class SampleBank {
 public:
  SampleBank() = default;
  SampleBank(const SampleBank&) = delete;
  SampleBank& operator=(const SampleBank&) = delete;
  // Stops the rendering early if it still runs, and waits for it.
  ~SampleBank();

  // Starts rendering on a background thread and returns at once. Only the first call counts.
  // A SoundFont that cannot be loaded is reported in one line on stderr, and the built-in
  // synthesiser renders instead.
  void startRendering(const SampleBankOptions& options);
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  void waitUntilReady() const;
  // Where the samples came from; kNone until the source is decided.
  SampleSource source() const { return source_.load(std::memory_order_acquire); }

  // The sample of a note id, or nullptr while it is not rendered. Lock-free: the audio thread
  // calls it.
  const NoteSample* sample(int noteId) const {
    return published_[noteId].load(std::memory_order_acquire);
  }

 private:
  void renderAll(SampleBankOptions options);
  void renderWorker(class NoteRenderer& renderer);

  std::array<NoteSample, kNoteCount> storage_;
  std::array<std::atomic<const NoteSample*>, kNoteCount> published_{};
  std::atomic<int> nextNote_{0};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> ready_{false};
  std::atomic<SampleSource> source_{SampleSource::kNone};
  std::thread thread_;
};

}  // namespace plectrum::desktop
