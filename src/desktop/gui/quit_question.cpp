// The quit question's two faces: the three choices, and the field that names the copy.
#include "desktop/gui/quit_question.h"

#include <cstdlib>
#include <ctime>

namespace plectrum::desktop {

namespace {

constexpr int kLongestPath = 4096;

}  // namespace

void QuitQuestion::ask(std::string why, std::string unsaved, std::filesystem::path suggestedCopy) {
  asking_ = true;
  naming_ = false;
  why_ = std::move(why);
  unsaved_ = std::move(unsaved);
  copyPath_ = suggestedCopy.string();
  copyError_.clear();
}

QuitQuestion::Answer QuitQuestion::draw(Gui& gui, const GuiStyle& text, const GuiStyle& button,
                                        float w, float h, const SaveElsewhere& saveElsewhere) {
  if (!asking_) return Answer::None;
  gui.label({0.1f * w, 0.12f * h, 0.8f * w, 0.3f * h},
            "Settings are not saved (" + why_ + ").\nNot saved: " + unsaved_ + ".", text);
  Answer answer = naming_ ? drawCopyField(gui, text, button, w, h, saveElsewhere)
                          : drawChoices(gui, button, w, h);
  if (answer != Answer::None) asking_ = false;
  return answer;
}

QuitQuestion::Answer QuitQuestion::drawChoices(Gui& gui, const GuiStyle& button, float w, float h) {
  if (gui.button({0.04f * w, 0.55f * h, 0.29f * w, 0.15f * h}, "Save Elsewhere", button)) {
    naming_ = true;
  }
  if (gui.button({0.355f * w, 0.55f * h, 0.29f * w, 0.15f * h}, "Keep Trying", button)) {
    return Answer::KeepTrying;
  }
  if (gui.button({0.67f * w, 0.55f * h, 0.29f * w, 0.15f * h}, "Quit And Lose Them", button)) {
    return Answer::Quit;
  }
  return Answer::None;
}

QuitQuestion::Answer QuitQuestion::drawCopyField(Gui& gui, const GuiStyle& text,
                                                 const GuiStyle& button, float w, float h,
                                                 const SaveElsewhere& saveElsewhere) {
  copyPath_ =
      gui.textField({0.1f * w, 0.45f * h, 0.8f * w, 0.08f * h}, copyPath_, kLongestPath, "", text);
  if (!copyError_.empty()) {
    gui.label({0.1f * w, 0.78f * h, 0.8f * w, 0.15f * h}, "Not saved: " + copyError_, text);
  }
  if (gui.button({0.1f * w, 0.58f * h, 0.35f * w, 0.15f * h}, "Save And Quit", button) &&
      saveElsewhere(copyPath_, copyError_)) {
    return Answer::Quit;
  }
  if (gui.button({0.55f * w, 0.58f * h, 0.35f * w, 0.15f * h}, "Back", button)) {
    naming_ = false;
    copyError_.clear();
  }
  return Answer::None;
}

std::filesystem::path suggestedSettingsCopy() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const char* home = std::getenv("HOME");
  std::filesystem::path folder = home && *home ? home : "/tmp";
  return folder / (std::string("plectrum-settings-") + stamp + ".db");
}

}  // namespace plectrum::desktop
