// libsndfile behind WavWriter.
#include "desktop/audio/wav_writer.h"

#include <sndfile.h>

#include <cerrno>
#include <cstring>

#include "engine/audio_format.h"

namespace plectrum::desktop {

namespace {

SF_INFO takeFormat() {
  SF_INFO info{};
  info.samplerate = engine::kSampleRate;
  info.channels = engine::kChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  return info;
}

}  // namespace

bool WavWriter::open(int fd, std::string& error) {
  close();
  SF_INFO info = takeFormat();
  // Cleared first so that started() reports only an error this open left behind, not an older one.
  errno = 0;
  // SF_TRUE hands the descriptor to libsndfile, so close() has only file_ to deal with.
  file_ = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
  return started(error);
}

bool WavWriter::started(std::string& error) {
  if (!file_) {
    error = errno ? std::strerror(errno) : sf_strerror(nullptr);
    return false;
  }
  // Samples beyond full scale stay at the 16-bit limit instead of wrapping round to the other
  // sign.
  sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  sf_command(file_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  return true;
}

bool WavWriter::write(const float* frames, long count, std::string& error) {
  errno = 0;
  // The count is in frames, not samples, and a short write is a failure too.
  if (sf_writef_float(file_, frames, count) == count && sf_error(file_) == SF_ERR_NO_ERROR)
    return true;
  error = errno ? std::strerror(errno) : sf_strerror(file_);
  return false;
}

void WavWriter::close() {
  // Makes a repeated close harmless: open() begins with one and the destructor ends with one.
  if (!file_) return;
  sf_close(file_);
  file_ = nullptr;
}

}  // namespace plectrum::desktop
