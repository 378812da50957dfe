// A WAV file written through libsndfile: 16-bit stereo at the mixer's rate, whose header is
// brought up to date with every write, so the file is whole wherever the writing stops.
// sndfile's types stay out of this header.
#pragma once

#include <filesystem>
#include <string>

struct sf_private_tag;  // libsndfile's SNDFILE

namespace plectrum::desktop {

class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() { close(); }

  // False with `error` set when the file cannot be created.
  bool open(const std::filesystem::path& path, std::string& error);
  // Interleaved stereo frames; false with `error` set when they could not all be written.
  bool write(const float* frames, long count, std::string& error);
  void close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  ::sf_private_tag* file_ = nullptr;
};

}  // namespace plectrum::desktop
