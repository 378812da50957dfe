// The question asked when the user quits while changed settings are not in the settings file:
// save them elsewhere, keep trying, or quit and lose them, the changes named. It is drawn in the
// menus' place through the platform's Gui, so it takes the clicks and the state report sees it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/gui.h"

namespace plectrum::desktop {

class QuitQuestion {
 public:
  enum class Answer { None, KeepTrying, Quit };
  // Writes the settings into a new file at a path; false with the reason set when it could not.
  using SaveElsewhere = std::function<bool(const std::filesystem::path&, std::string& error)>;

  // why: what keeps the changes from the file; unsaved: the changes, named.
  void ask(std::string why, std::string unsaved, std::filesystem::path suggestedCopy);
  bool asking() const { return asking_; }
  // Draws the question on a w x h screen in the current pass; what the user chose in it.
  Answer draw(Gui& gui, const GuiStyle& text, const GuiStyle& button, float w, float h,
              const SaveElsewhere& saveElsewhere);

 private:
  Answer drawChoices(Gui& gui, const GuiStyle& button, float w, float h);
  Answer drawCopyField(Gui& gui, const GuiStyle& text, const GuiStyle& button, float w, float h,
                       const SaveElsewhere& saveElsewhere);

  bool asking_ = false;
  bool naming_ = false;  // the field for the copy's path is open
  std::string why_, unsaved_, copyPath_, copyError_;
};

// Where the question offers to put a copy: a new name in the home folder.
std::filesystem::path suggestedSettingsCopy();

}  // namespace plectrum::desktop
