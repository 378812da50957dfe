// Whether the settings being changed reach the settings file, for the window to show.
#pragma once

#include <string>

namespace plectrum::desktop {

struct SaveStatus {
  enum class State {
    Saving,    // every change lands in the file
    Retrying,  // the last write failed; the changes wait and are tried again
    NotKept,   // no file can take them: changes last for this run only
    NotAFile,  // as NotKept: something that is no regular file is where the file belongs
  };
  State state = State::Saving;
  std::string reason;  // why not, for Retrying and NotKept; the path, for NotAFile
  int newFiles = 0;    // settings files started anew after the file was deleted
};

}  // namespace plectrum::desktop
