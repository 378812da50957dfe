// The --record path's check: stat only, so nothing there is ever opened.
#include "app/record_path_check.h"

#include "desktop/audio/take_recorder.h"
#include "engine/file_kind.h"

namespace plectrum {

namespace fs = std::filesystem;

namespace {

// What stands at path in words, "" for nothing (a link to nothing counts: a take would follow
// it).
std::string standing(const fs::path& path) {
  std::error_code ignored;
  if (!fs::exists(fs::symlink_status(path, ignored))) return "";
  std::string kind = engine::fileKind(path);
  return kind == "a regular file" ? "a file" : kind;
}

}  // namespace

std::string recordPathProblem(const fs::path& wavPath) {
  std::string refusal = "plectrum: cannot record into " + wavPath.string() + ": ";
  fs::path midiPath = desktop::midiPathOf(wavPath);
  if (midiPath == wavPath) return refusal + "the MIDI file beside the take takes that name";
  if (std::string there = standing(wavPath); !there.empty()) {
    return refusal + "there is " + there + " there already; give a new name";
  }
  std::error_code ignored;
  fs::path folder = fs::absolute(wavPath, ignored).parent_path();
  if (std::string kind = engine::fileKind(folder); kind != "a folder") {
    return refusal + "its folder " + folder.string() +
           (kind == "no such file" ? " does not exist" : " is " + kind);
  }
  if (std::string there = standing(midiPath); !there.empty()) {
    return refusal + "there is " + there + " at " + midiPath.string() +
           ", where its MIDI file goes; give a new name";
  }
  return "";
}

}  // namespace plectrum
