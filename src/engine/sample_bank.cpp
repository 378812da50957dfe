// Background rendering of the sample sets: the bank's thread waits for a wanted guitar, decides
// the source once, and renders the set with several workers, each with a renderer (and so a
// synth) of its own, taking notes from a shared counter.
#include "engine/sample_bank.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/fluid_renderer.h"
#include "engine/guitar_voices.h"
#include "engine/level_matching.h"
#include "engine/pluck_synth.h"
#include "engine/sample_shaping.h"
#include "engine/tuning_correction.h"

namespace plectrum::engine {
namespace {

int threadCount(int requested) {
  if (requested > 0) return requested;
  int hardware = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(hardware, 1, 4);
}

std::string soundFontPath(const SampleBankOptions& options) {
  return options.soundFontPath.empty() ? kDefaultSoundFont : options.soundFontPath;
}

// A renderer of the guitar from the SoundFont, or nullptr with `error` set.
std::unique_ptr<NoteRenderer> soundFontRenderer(const SampleBankOptions& options,
                                                GuitarChoice choice, std::string& error) {
  return makeFluidRenderer(soundFontPath(options), recipeOf(choice).midiProgram, error);
}

}  // namespace

SampleBank::~SampleBank() {
  {
    std::lock_guard lock(mutex_);
    cancel_.store(true);
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SampleBank::startRendering(const SampleBankOptions& options) {
  std::lock_guard lock(mutex_);
  if (started_) return;
  started_ = true;
  thread_ = std::thread([this, options] { run(options); });
}

void SampleBank::chooseGuitar(GuitarChoice choice) {
  {
    std::lock_guard lock(mutex_);
    wanted_ = choice;
  }
  wake_.notify_all();
}

void SampleBank::waitUntilReady() const {
  for (int heard = heard_.load(); heard < 0; heard = heard_.load()) heard_.wait(heard);
}

std::optional<GuitarChoice> SampleBank::heardGuitar() const {
  int heard = heard_.load(std::memory_order_acquire);
  if (heard < 0) return std::nullopt;
  return static_cast<GuitarChoice>(heard);
}

void SampleBank::waitUntilHeard(GuitarChoice choice) const {
  for (int heard = heard_.load(); heard != static_cast<int>(choice); heard = heard_.load())
    heard_.wait(heard);
}

// The guitar to render next, once it differs from the one heard; nothing when cancelled.
std::optional<GuitarChoice> SampleBank::nextWanted() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return cancel_.load() || static_cast<int>(wanted_) != heard_.load(); });
  if (cancel_.load()) return std::nullopt;
  return wanted_;
}

void SampleBank::run(SampleBankOptions options) {
  std::string error;
  bool soundFont = options.useSoundFont && soundFontRenderer(options, GuitarChoice::kSteel, error);
  if (options.useSoundFont && !soundFont)
    std::fprintf(stderr,
                 "plectrum: cannot load SoundFont %s (%s); using the built-in guitar synthesiser\n",
                 soundFontPath(options).c_str(), error.c_str());
  if (!soundFont) options.useSoundFont = false;
  source_.store(soundFont ? SampleSource::kSoundFont : SampleSource::kBuiltIn,
                std::memory_order_release);
  while (std::optional<GuitarChoice> choice = nextWanted()) {
    std::unique_ptr<SampleSet>& set = sets_[static_cast<int>(*choice)];
    if (!set) set = renderSet(options, *choice);
    if (cancel_.load()) return;
    current_.store(set.get(), std::memory_order_release);
    heard_.store(static_cast<int>(*choice), std::memory_order_release);
    heard_.notify_all();
  }
}

std::unique_ptr<SampleSet> SampleBank::renderSet(const SampleBankOptions& options,
                                                 GuitarChoice choice) {
  auto set = std::make_unique<SampleSet>();
  const bool first = !ready();
  std::atomic<int> nextNote{0};
  std::atomic<bool> reported{false};
  auto work = [&] {
    std::string error;
    std::unique_ptr<NoteRenderer> renderer = options.useSoundFont
                                                 ? soundFontRenderer(options, choice, error)
                                                 : makePluckSynth(recipeOf(choice).pluckVoice);
    // A SoundFont without this guitar: the built-in voice stands in for it, said once.
    if (!renderer) {
      if (!reported.exchange(true))
        std::fprintf(stderr,
                     "plectrum: cannot render this guitar from SoundFont %s (%s); using "
                     "the built-in guitar synthesiser for it\n",
                     soundFontPath(options).c_str(), error.c_str());
      renderer = makePluckSynth(recipeOf(choice).pluckVoice);
    }
    renderWorker(*renderer, *set, nextNote, first);
  };
  std::vector<std::thread> workers;
  for (int i = 1; i < threadCount(options.threads); ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  // The synths held the SoundFont's samples; give their memory back to the system, or the
  // worker threads' heaps keep it resident for the whole run.
  malloc_trim(0);
  if (first) {
    loudness_ = loudnessOf(*set);
  } else {
    matchSetLevel(*set, loudness_);
  }
  return set;
}

void SampleBank::renderWorker(NoteRenderer& renderer, SampleSet& set, std::atomic<int>& nextNote,
                              bool first) {
  for (int note = nextNote.fetch_add(1); note < kNoteCount && !cancel_.load();
       note = nextNote.fetch_add(1)) {
    std::vector<float> frames = renderInTune(renderer, note).frames;
    shapeSample(frames);
    set[note] = quantizeSample(frames);
    if (first) firstNotes_[note].store(&set[note], std::memory_order_release);
  }
}

}  // namespace plectrum::engine
