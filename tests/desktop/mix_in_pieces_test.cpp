// Mixing a period cut into pieces, as the JACK client does at each MIDI event's frame: a live
// note queued between two pieces starts at the second piece's first frame, and the controller's
// gain ramps, stops and restrikes sound the same however the blocks are cut.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"
#include "engine/note_velocity.h"

namespace plectrum::desktop {
namespace {

using listening::peak;

// Renders `frames` frames in pieces of the given lengths, cycling through them.
std::vector<float> renderInPieces(AudioEngine& engine, int frames, const std::vector<int>& cuts) {
  std::vector<float> out(static_cast<size_t>(frames) * engine::kChannels);
  for (int done = 0, i = 0; done < frames; ++i) {
    int piece = std::min(cuts[i % cuts.size()], frames - done);
    engine.mixOffline(out.data() + static_cast<size_t>(done) * engine::kChannels, piece);
    done += piece;
  }
  return out;
}

TEST(MixInPieces, LiveNoteQueuedBetweenPiecesStartsAtTheNextPiecesFirstFrame) {
  for (int at : {1, 37, 200, 255, 256, 300}) {
    SCOPED_TRACE(at);
    auto engine = listening::readyEngine(false);
    std::vector<float> before = listening::render(*engine, at);
    engine->liveNotes().start(3, 30, engine::velocityGain(100), 1);
    std::vector<float> after = listening::render(*engine, 512);
    EXPECT_EQ(peak(before), 0.0f);
    EXPECT_GT(peak(after, 0, 4), 0.0f) << "the note sounds from the piece's first frames";
  }
}

// The controller's voice through volume steps, a restrike and a stop, each between blocks:
// cut into short pieces, the output is what whole blocks give.
TEST(MixInPieces, GainRampsStopsAndRestrikesAreTheSameHoweverTheMixIsCut) {
  auto play = [](AudioEngine& engine, const std::vector<int>& cuts) {
    AudioVoice& voice = *engine.voice(2, 35);
    std::vector<float> sound;
    auto add = [&](int frames) {
      std::vector<float> part = renderInPieces(engine, frames, cuts);
      sound.insert(sound.end(), part.begin(), part.end());
    };
    voice.setVolume(0.3f);
    voice.play();
    add(4 * engine::kBlockFrames);
    voice.setVolume(0.9f);
    add(4 * engine::kBlockFrames);
    voice.play();  // restruck while it rings
    add(4 * engine::kBlockFrames);
    voice.setVolume(0.2f);
    add(4 * engine::kBlockFrames);
    voice.stop();
    add(4 * engine::kBlockFrames);
    return sound;
  };
  auto whole = listening::readyEngine(false);
  std::vector<float> reference = play(*whole, {engine::kBlockFrames});
  for (const std::vector<int>& cuts :
       std::vector<std::vector<int>>{{1, 255}, {7, 100, 149}, {64}}) {
    SCOPED_TRACE(cuts.size());
    auto cut = listening::readyEngine(false);
    std::vector<float> sound = play(*cut, cuts);
    ASSERT_EQ(sound.size(), reference.size());
    float worst = 0.0f;
    for (size_t i = 0; i < sound.size(); ++i)
      worst = std::max(worst, std::abs(sound[i] - reference[i]));
    EXPECT_LT(worst, 1e-4f);
  }
}

}  // namespace
}  // namespace plectrum::desktop
