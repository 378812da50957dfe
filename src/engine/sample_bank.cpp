// Background rendering of the samples: the bank's thread waits for a wanted guitar, decides the
// source once, and renders its layers with several workers, each with a renderer (and
// so a synth) of its own, taking notes from a shared counter.
#include "engine/sample_bank.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/fluid_renderer.h"
#include "engine/guitar_voices.h"
#include "engine/layer_sample.h"
#include "engine/level_matching.h"
#include "engine/pluck_synth.h"
#include "engine/sample_shaping.h"
#include "engine/touch_filter.h"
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
    wantedNow_.store(choice);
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

int SampleBank::layersHeard() const {
  const GuitarSamples* set = current_.load(std::memory_order_acquire);
  return set ? layersIn(set->readyLayers.load(std::memory_order_acquire)) : 0;
}

void SampleBank::waitUntilLayered() const {
  for (int done = layersDone_.load(); layersHeard() < kLayerCount; done = layersDone_.load())
    layersDone_.wait(done);
}

// The bank's thread: whether the guitar heard has every layer.
bool SampleBank::layered(int heard) const {
  if (heard < 0) return false;
  const GuitarSamples* samples = guitars_[heard].samples.get();
  return samples && samples->readyLayers.load() == kAllLayers;
}

// The guitar to work on next: the one wanted once it differs from the one heard, or the one
// heard while it lacks layers; nothing when cancelled.
std::optional<GuitarChoice> SampleBank::nextWork() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] {
    int heard = heard_.load();
    return cancel_.load() || static_cast<int>(wanted_) != heard || !layered(heard);
  });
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
  while (std::optional<GuitarChoice> choice = nextWork()) {
    Guitar& guitar = guitars_[static_cast<int>(*choice)];
    if (guitar.samples && current_.load() == guitar.samples.get()) {
      // Heard already: its other layers, after which what is wanted is looked at again.
      renderOtherLayers(options, *choice, guitar);
      if (cancel_.load()) return;
      layersDone_.fetch_add(1, std::memory_order_release);
      layersDone_.notify_all();
      continue;
    }
    if (!guitar.samples) renderDefaultLayer(options, *choice, guitar);
    if (cancel_.load()) return;
    current_.store(guitar.samples.get(), std::memory_order_release);
    heard_.store(static_cast<int>(*choice), std::memory_order_release);
    heard_.notify_all();
    layersDone_.fetch_add(1, std::memory_order_release);
    layersDone_.notify_all();
  }
}

bool SampleBank::forEachNote(const SampleBankOptions& options, GuitarChoice choice, Guitar& guitar,
                             const std::function<void(NoteRenderer&, int)>& job,
                             const std::function<bool()>& stop) {
  std::atomic<bool> stopped{false};
  std::atomic<int> nextNote{0};
  std::atomic<bool> reported{guitar.reported};
  auto work = [&] {
    if (stop()) {
      stopped.store(true);
      return;
    }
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
    for (int note = nextNote.fetch_add(1); note < kNoteCount; note = nextNote.fetch_add(1)) {
      if (stopped.load() || stop()) {
        stopped.store(true);
        return;
      }
      job(*renderer, note);
    }
  };
  std::vector<std::thread> workers;
  for (int i = 1; i < threadCount(options.threads); ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  guitar.reported = reported.load();
  // The synths held the SoundFont's samples; give their memory back to the system, or the
  // worker threads' heaps keep it resident for the whole run.
  malloc_trim(0);
  return !stopped.load();
}

void SampleBank::renderDefaultLayer(const SampleBankOptions& options, GuitarChoice choice,
                                    Guitar& guitar) {
  auto samples = std::make_unique<GuitarSamples>();
  SampleSet& set = samples->layers[kDefaultLayer];
  const bool first = !ready();
  forEachNote(
      options, choice, guitar,
      [&](NoteRenderer& renderer, int note) {
        TunedNote tuned = renderInTune(renderer, note);
        guitar.shapes[note] = shapeSample(tuned.frames);
        guitar.bendCents[note] = tuned.bendCents;
        set[note] = quantizeSample(tuned.frames);
        if (first) firstNotes_[note].store(&set[note], std::memory_order_release);
      },
      [this] { return cancel_.load(); });
  if (first) {
    loudness_ = loudnessOf(set);
  } else {
    matchSetLevel(set, loudness_);
  }
  samples->readyLayers.store(1u << kDefaultLayer, std::memory_order_release);
  guitar.samples = std::move(samples);
}

void SampleBank::renderOtherLayers(const SampleBankOptions& options, GuitarChoice choice,
                                   Guitar& guitar) {
  GuitarSamples& samples = *guitar.samples;
  const SampleSet& base = samples.layers[kDefaultLayer];
  auto job = [&](NoteRenderer& renderer, int note) {
    const SampleShape& shape = guitar.shapes[note];
    for (int layer = 0; layer < kLayerCount; ++layer) {
      if (layer == kDefaultLayer) continue;
      std::vector<float> raw =
          renderer.render(midiNoteOf(note), guitar.bendCents[note], kLayerVelocities[layer],
                          static_cast<int>(layerRawFrames(shape)));
      applyTouchFilter(raw, frequencyOfNote(note), kLayerVelocities[layer],
                       shape.keptFrom + layerCrossfadeFrom());
      samples.layers[layer][note] =
          layerSample(std::move(raw), shape, base[note], layerPeakCeiling(layer));
    }
  };
  // Another guitar wanted: it is rendered first, and these layers again from the start later.
  auto stop = [this, choice] { return cancel_.load() || wantedNow_.load() != choice; };
  if (forEachNote(options, choice, guitar, job, stop))
    samples.readyLayers.store(kAllLayers, std::memory_order_release);
}

}  // namespace plectrum::engine
