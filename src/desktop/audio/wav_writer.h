// A WAV file written through libsndfile: 16-bit stereo at the mixer's rate, whose header is
// brought up to date with every write, so the file is whole wherever the writing stops.
// sndfile's types stay out of this header.
#pragma once

#include <string>

struct sf_private_tag;  // libsndfile's SNDFILE

namespace plectrum::desktop {

class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() { close(); }

  // Writes into fd, a new file opened for writing, which it owns from then on, failure or not;
  // false with `error` set when sndfile cannot start the file there.
  bool open(int fd, std::string& error);
  // Interleaved stereo frames; false with `error` set when they could not all be written.
  bool write(const float* frames, long count, std::string& error);
  void close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  bool started(std::string& error);

  ::sf_private_tag* file_ = nullptr;
};

}  // namespace plectrum::desktop
