// Background rendering of the note samples: one coordinator decides the source, then several
// workers, each with a renderer (and so a synth) of its own, take notes from a shared counter.
#include "desktop/audio/sample_bank.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "desktop/audio/fluid_renderer.h"
#include "desktop/audio/pluck_synth.h"
#include "desktop/audio/sample_shaping.h"

namespace plectrum::desktop {
namespace {

int threadCount(int requested) {
  if (requested > 0) return requested;
  int hardware = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(hardware, 1, 4);
}

std::string soundFontPath(const SampleBankOptions& options) {
  return options.soundFontPath.empty() ? kDefaultSoundFont : options.soundFontPath;
}

// One renderer per thread of the chosen source; the first decides whether the SoundFont works.
std::unique_ptr<NoteRenderer> firstRenderer(const SampleBankOptions& options,
                                            SampleSource& source) {
  if (options.useSoundFont) {
    std::string path = soundFontPath(options);
    std::string error;
    if (auto renderer = makeFluidRenderer(path, error)) {
      source = SampleSource::kSoundFont;
      return renderer;
    }
    std::fprintf(stderr,
                 "plectrum: cannot load SoundFont %s (%s); using the built-in guitar synthesiser\n",
                 path.c_str(), error.c_str());
  }
  source = SampleSource::kBuiltIn;
  return makePluckSynth();
}

}  // namespace

SampleBank::~SampleBank() {
  cancel_.store(true);
  if (thread_.joinable()) thread_.join();
}

void SampleBank::startRendering(const SampleBankOptions& options) {
  if (thread_.joinable()) return;
  thread_ = std::thread([this, options] { renderAll(options); });
}

void SampleBank::waitUntilReady() const {
  while (!ready()) ready_.wait(false, std::memory_order_acquire);
}

void SampleBank::renderAll(SampleBankOptions options) {
  SampleSource source = SampleSource::kNone;
  std::unique_ptr<NoteRenderer> first = firstRenderer(options, source);
  source_.store(source, std::memory_order_release);
  std::vector<std::thread> workers;
  for (int i = 1; i < threadCount(options.threads); ++i) {
    workers.emplace_back([this, &options, source] {
      std::string error;
      auto renderer = source == SampleSource::kSoundFont
                          ? makeFluidRenderer(soundFontPath(options), error)
                          : makePluckSynth();
      // A worker whose synth fails leaves its notes to the others.
      if (renderer) renderWorker(*renderer);
    });
  }
  renderWorker(*first);
  for (std::thread& worker : workers) worker.join();
  // The synths held the SoundFont's samples; give their memory back to the system, or the
  // worker threads' heaps keep it resident for the whole run.
  first.reset();
  malloc_trim(0);
  if (cancel_.load()) return;
  ready_.store(true, std::memory_order_release);
  ready_.notify_all();
}

void SampleBank::renderWorker(NoteRenderer& renderer) {
  for (int note = nextNote_.fetch_add(1); note < kNoteCount && !cancel_.load();
       note = nextNote_.fetch_add(1)) {
    std::vector<float> frames = renderer.render(midiNoteOf(note));
    shapeSample(frames);
    storage_[note] = quantizeSample(frames);
    published_[note].store(&storage_[note], std::memory_order_release);
  }
}

}  // namespace plectrum::desktop
