// Reads a take the program recorded, as an end-to-end test checks it after the program ended
// (or was killed):
//
//   e2e_take_probe TAKE.wav RAW_OUT   prints "frames N" and writes the frames as 32-bit float
//                                     stereo, the form the audio probe reads
//   e2e_take_probe TAKE.mid           prints "on SECONDS CHANNEL NOTE VELOCITY" per started note
// Exits 1 when the file cannot be read as a whole WAV or MIDI file.
#include <sndfile.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/midi_reader.h"

namespace {

int probeWav(const char* path, const char* rawOut) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path, SFM_READ, &info);
  if (!file) {
    std::fprintf(stderr, "take probe: cannot read %s: %s\n", path, sf_strerror(nullptr));
    return 1;
  }
  std::vector<float> frames(static_cast<size_t>(info.frames) * info.channels);
  sf_count_t got = sf_readf_float(file, frames.data(), info.frames);
  sf_close(file);
  std::printf("frames %lld rate %d channels %d\n", static_cast<long long>(got), info.samplerate,
              info.channels);
  std::ofstream(rawOut, std::ios::binary)
      .write(reinterpret_cast<const char*>(frames.data()),
             static_cast<std::streamsize>(got * info.channels * sizeof(float)));
  return got == info.frames ? 0 : 1;
}

int probeMidi(const char* path) {
  auto notes = plectrum::fake::readMidiNotes(path);
  if (!notes) {
    std::fprintf(stderr, "take probe: %s is not a whole Standard MIDI File\n", path);
    return 1;
  }
  for (const auto& n : *notes)
    if (n.velocity > 0) std::printf("on %.4f %d %d %d\n", n.seconds, n.channel, n.note, n.velocity);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) return probeWav(argv[1], argv[2]);
  if (argc == 2) return probeMidi(argv[1]);
  std::fprintf(stderr, "usage: e2e_take_probe TAKE.wav RAW_OUT | TAKE.mid\n");
  return 2;
}
