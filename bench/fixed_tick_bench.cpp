// FixedTick over the whole 73 x 6 voice grid with 0, 6 and all 438 voices marked. The marked
// voices sit in an attack with a zero step, so every step touches them and none ever finishes.
#include <benchmark/benchmark.h>

#include "support/test_rig.h"

namespace plectrum {
namespace {

void BM_FixedTick(benchmark::State& state) {
  fake::TestRig rig;
  rig.startUp();
  StartScript& s = *rig.script;
  s.mainMode = "ready";
  s.volumeAttackStep = 0.0f;
  int marked = static_cast<int>(state.range(0));
  for (int cell = 0; cell < marked; ++cell) {
    int note = cell / 6;
    int string = cell % 6 + 1;
    rig.voice(string, note).setVolume(0.5f);
    s.startIds[note][string] = 1.0f;
  }
  for (auto _ : state) {
    s.FixedTick();
    benchmark::ClobberMemory();
  }
  state.counters["marked"] = marked;
}

BENCHMARK(BM_FixedTick)->Arg(0)->Arg(6)->Arg(438);

}  // namespace
}  // namespace plectrum
