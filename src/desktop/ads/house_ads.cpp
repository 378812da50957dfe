// House ad cards, loaded on a background thread.
#include "desktop/ads/house_ads.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace plectrum::desktop {

namespace {

// Turns text files into ad cards and hands them to the SDK for display. load() picks the next file
// and reads it on a loader thread, which stores the card under cardMutex_ and then sets the atomic
// flags. show() moves the loaded card into the HouseAdSdk, where it stays until closeShownCard().
// A card is used up by showing it, so another load() must come before the next show().
constexpr std::size_t kMaxCardBytes = 2000;  // a card is a few lines; anything longer is cut

bool isText(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c == '\0'; });
}

// A folder that cannot be opened gives an empty list. Sorting fixes the order of the cards, since
// directory iteration promises none.
std::vector<std::filesystem::path> cardFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".txt") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::optional<AdCard> readAdCard(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content(kMaxCardBytes, '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  // A file shorter than the buffer ends the read early, so gcount() gives the real length and the
  // zero padding is dropped before isText looks for zero bytes.
  content.resize(static_cast<std::size_t>(in.gcount()));
  if (content.empty() || !isText(content)) return std::nullopt;
  std::size_t lineEnd = content.find('\n');
  AdCard card{content.substr(0, lineEnd), ""};
  if (lineEnd != std::string::npos) card.text = content.substr(lineEnd + 1);
  while (!card.text.empty() && (card.text.back() == '\n' || card.text.back() == '\r')) {
    card.text.pop_back();
  }
  if (card.title.empty()) return std::nullopt;
  return card;
}

class HouseInterstitial : public Interstitial {
 public:
  HouseInterstitial(HouseAdSdk& sdk, std::vector<std::filesystem::path> files)
      : sdk_(sdk), files_(std::move(files)) {}
  // The loader uses this object's members, and destroying a joinable std::thread ends the program,
  // so the destructor waits for it.
  ~HouseInterstitial() override {
    if (loader_.joinable()) loader_.join();
  }

  void load(const AdRequest&) override {
    if (!sdk_.enabled_ || files_.empty() || loading_ || loaded_) return;
    // The previous loader has finished its work but is still joinable, and assigning over a
    // joinable thread would end the program.
    if (loader_.joinable()) loader_.join();
    loading_ = true;
    // The counter moves on even if the read fails, so the next load tries another file: with 3
    // files, 7 gives index 1, then 2, then 0.
    std::filesystem::path file = files_[nextCard_++ % files_.size()];
    loader_ = std::thread([this, file] {
      std::optional<AdCard> card = readAdCard(file);
      {
        std::lock_guard lock(cardMutex_);
        card_ = std::move(card);
      }
      // Set before loading_ is cleared, so after a successful read load() never finds both flags
      // false and starts a second read.
      loaded_ = card_.has_value();
      loading_ = false;
    });
  }

  bool isLoaded() const override { return loaded_; }

  void show() override {
    if (!loaded_) return;
    std::optional<AdCard> card;
    {
      std::lock_guard lock(cardMutex_);
      card = std::move(card_);
      card_.reset();
    }
    loaded_ = false;
    if (card) sdk_.show(std::move(*card));
  }

 private:
  HouseAdSdk& sdk_;
  std::vector<std::filesystem::path> files_;
  std::size_t nextCard_ = std::random_device{}();
  std::thread loader_;
  std::atomic<bool> loading_ = false;
  std::atomic<bool> loaded_ = false;
  std::mutex cardMutex_;
  std::optional<AdCard> card_;
};

HouseAdSdk::HouseAdSdk(std::filesystem::path cardFolder, bool enabled)
    : cardFolder_(std::move(cardFolder)), enabled_(enabled) {}

void HouseAdSdk::initialize(std::function<void()> onComplete) {
  if (enabled_ && cardFiles(cardFolder_).empty()) {
    std::fprintf(stderr, "plectrum: no house ad cards in %s; no ads will be shown\n",
                 cardFolder_.c_str());
  }
  if (onComplete) onComplete();
}

std::unique_ptr<Interstitial> HouseAdSdk::createInterstitial(const std::string&) {
  return std::make_unique<HouseInterstitial>(*this, cardFiles(cardFolder_));
}

}  // namespace plectrum::desktop
