// The CLAP instance's saved state: the SoundFont chosen, when it is not Debian's default, as a
// line of text; the parameters the host keeps. A new SoundFont is rendered on load and handed
// to the audio thread.
#include <string>

#include "plugin/clap/clap_guitar.h"

namespace plectrum::plugin {
namespace {

constexpr const char* kStateHeader = "plectrum state 1\n";
constexpr const char* kSoundFontKey = "soundFont=";
constexpr size_t kLongestState = 64 * 1024;

bool writeAll(const clap_ostream_t& stream, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const int64_t wrote = stream.write(&stream, text.data() + done, text.size() - done);
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

bool readAll(const clap_istream_t& stream, std::string& text) {
  char buffer[4096];
  for (;;) {
    const int64_t read = stream.read(&stream, buffer, sizeof buffer);
    if (read < 0) return false;
    if (read == 0) return true;
    text.append(buffer, static_cast<size_t>(read));
    if (text.size() > kLongestState) return false;
  }
}

}  // namespace

bool ClapGuitar::save(const clap_ostream_t& stream) const {
  std::string text = kStateHeader;
  const std::string& path = latest_->soundFontPath();
  if (!path.empty()) text += kSoundFontKey + path + "\n";
  return writeAll(stream, text);
}

bool ClapGuitar::load(const clap_istream_t& stream) {
  std::string text;
  if (!readAll(stream, text) || text.rfind(kStateHeader, 0) != 0) return false;
  std::string path;
  const size_t key = text.find(std::string("\n") + kSoundFontKey);
  if (key != std::string::npos) {
    const size_t from = key + 1 + std::string(kSoundFontKey).size();
    path = text.substr(from, text.find('\n', from) - from);
  }
  if (path == latest_->soundFontPath()) return true;
  latest_ = new GuitarInstrument(path, static_cast<GuitarChoice>(askedGuitar_.load()));
  // One that process() has not taken yet is never heard: deleted here, in its place.
  delete pending_.exchange(latest_, std::memory_order_acq_rel);
  onMainThread();
  return true;
}

}  // namespace plectrum::plugin
