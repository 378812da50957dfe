// The mixer's fixed-rate path is the sound every note has when no articulation moves its pitch:
// a plain session of notes (strikes, a restrike while ringing, attack and release steps, a stop,
// MIDI live notes beside them) must render bit for bit as it did before voices could change
// their pitch. The figure below is the hash of that render from the mixer of that time (with
// its fades that keep their length however the mix is cut); a change to the fixed-rate path
// that is meant must come with a new figure, taken from the mixer before that change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"

namespace plectrum::desktop {
namespace {

// FNV-1a over the floats' bits: any change in any frame shows.
uint64_t hashFrames(const std::vector<float>& frames) {
  uint64_t hash = 1469598103934665603ull;
  for (float x : frames) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    for (int b = 0; b < 4; ++b) {
      hash ^= (bits >> (8 * b)) & 0xFFu;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

std::vector<float> plainSession() {
  auto engine = listening::readyEngine(false);  // the built-in synthesiser: deterministic
  std::vector<float> out;
  auto mix = [&](int frames) {
    std::vector<float> part = listening::render(*engine, frames);
    out.insert(out.end(), part.begin(), part.end());
  };
  AudioVoice& low = *engine->voice(6, 16);
  AudioVoice& high = *engine->voice(1, 40);
  low.setVolume(0.9f);
  low.play();
  mix(1000);  // not a whole number of blocks: the next starts mid-buffer
  high.setVolume(0.8f);
  high.setVelocity(70);
  high.play();
  for (int step = 0; step < 10; ++step) {
    low.setVolume(std::min(1.0f, 0.9f + 0.02f * step));
    mix(960);
  }
  high.play();  // restruck while ringing
  engine->liveNotes().start(3, 31, 0.7f, 1);
  mix(4800);
  engine->liveNotes().release(3, 31);
  for (float volume = 1.0f; volume > 0.0f; volume -= 0.25f) {
    low.setVolume(volume);
    mix(960);
  }
  low.stop();
  high.stop();
  mix(4800);
  return out;
}

TEST(FixedRateMixing, PlainNotesRenderAsBeforeVoicesCouldBend) {
  std::vector<float> frames = plainSession();
  EXPECT_GT(listening::peak(frames), 0.05f) << "the session sounds";
  EXPECT_EQ(hashFrames(frames), 0x6970da3889929f18ull) << std::hex << hashFrames(frames);
}

}  // namespace
}  // namespace plectrum::desktop
