// Writing the state file: to a temporary name first, then renamed, so a test never reads half.
#include "desktop/e2e/state_report.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "desktop/files/text_file.h"
#include "platform/chord_row.h"

namespace plectrum::desktop {

namespace {

// Turns one frame's state into lines of text and swaps them in as the report file. write builds
// the whole text in memory: messages and captions pass through escaped so that a line break inside
// one cannot split its entry, and pick targets pass through projected to become screen rectangles.
// Counters kept between calls record the frame in which the input, pointer or screen size last
// changed, so each call counts as one frame. The outcome of the last attempt is kept too, which
// limits the error message to the start of a run of failures.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// The casts cut towards zero, so an x of 10.9 is written as 10.
void writeRect(std::ostream& out, Rect r) {
  out << static_cast<int>(r.x) << ' ' << static_cast<int>(r.y) << ' ' << static_cast<int>(r.width)
      << ' ' << static_cast<int>(r.height);
}

// The screen rectangle that the target's collider box covers, with y from the top.
Rect projected(const SceneNode& target, const Camera& camera, int screenHeight) {
  // Dereferenced unchecked: write skips a target without a collider before it calls this.
  const BoxCollider& box = *target.collider();
  glm::mat4 world = target.worldMatrix();
  // The limits start inverted, so the first corner replaces all four.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks a side on one axis: corner 5 (binary 101) gives +0.5, -0.5, +0.5.
    glm::vec3 offset{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                     corner & 4 ? 0.5f : -0.5f};
    glm::vec4 point = world * glm::vec4(box.centre + offset * box.size, 1.0f);
    Vec3 screen = camera.worldToScreenPoint({point.x, point.y, point.z});
    minX = std::min(minX, screen.x);
    maxX = std::max(maxX, screen.x);
    // Screen points count y from the bottom, so it is flipped: with a height of 720, y 700 becomes
    // 20.
    minY = std::min(minY, screenHeight - screen.y);
    maxY = std::max(maxY, screenHeight - screen.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

StateReport::StateReport(std::filesystem::path path, std::vector<SceneNode*> pickTargets)
    : path_(std::move(path)), pickTargets_(std::move(pickTargets)) {}

void StateReport::write(const ShownPlay& s, const ShownSettings& settings,
                        const PerspectiveCamera& camera, const RecordingGui& menus,
                        const std::string& settingsBadge, const std::optional<ReportedAd>& ad,
                        const std::string& takeNotice, const SeenInput& input) {
  // The mode of the menus' pass wins over the controller's whenever it is set.
  const std::string& mode = menus.passMode().empty() ? s.mainMode : menus.passMode();
  std::ostringstream out;
  out << "mode " << mode << '\n' << "message " << escaped(s.mainMessage) << '\n';
  for (const auto& [name, value] : settings) out << "setting " << name << ' ' << value << '\n';
  out << "strumming " << (s.strumming ? "yes" : "no") << '\n';
  // chordNoteIds is read at the same index, so it needs an entry for each chord name.
  for (int slot = 0; slot < static_cast<int>(s.chordNames.size()); ++slot) {
    out << "slot " << slot << ' ' << chordRowText(s.chordNoteIds[slot]) << ' '
        << escaped(s.chordNames[slot]) << '\n';
  }
  for (const SceneNode* target : pickTargets_) {
    if (!target->activeInHierarchy() || !target->collider()) continue;
    out << "pick " << target->tag() << ' ' << target->name() << ' ';
    Rect drawn = projected(*target, camera, s.screenHeight);
    // Mirroring swaps left and right edges, hence the width is subtracted too: on a 1280 wide
    // screen, x 100 and width 200 give x 980.
    if (camera.mirrored()) drawn.x = static_cast<float>(s.screenWidth) - drawn.x - drawn.width;
    writeRect(out, drawn);
    out << '\n';
  }
  for (const RecordedControl& control : menus.controls()) {
    out << "gui " << control.kind << ' ';
    writeRect(out, control.rect);
    out << ' ' << escaped(control.caption) << '\n';
  }
  if (!settingsBadge.empty()) out << "badge " << escaped(settingsBadge) << '\n';
  if (!takeNotice.empty()) out << "take " << escaped(takeNotice) << '\n';
  if (ad) {
    out << "ad ";
    writeRect(out, ad->close);
    out << ' ' << escaped(ad->title) << '\n';
  }
  // Counted before the comparisons, so a change seen now is stamped with this frame's own number.
  ++frames_;
  // seen_.events starts at -1, so a first write with 0 events already stamps frame 1.
  if (input.events != seen_.events) eventsSince_ = frames_;
  if (input.pointerX != seen_.pointerX || input.pointerY != seen_.pointerY) pointerSince_ = frames_;
  // Must follow both comparisons, which need the previous frame's values.
  seen_ = input;
  if (s.screenWidth != width_ || s.screenHeight != height_) {
    width_ = s.screenWidth;
    height_ = s.screenHeight;
    sizeSince_ = frames_;
  }
  out << "frame " << frames_ << '\n'
      << "input " << input.events << ' ' << eventsSince_ << '\n'
      << "pointer " << input.pointerX << ' ' << input.pointerY << ' ' << pointerSince_ << '\n'
      << "screen " << width_ << ' ' << height_ << ' ' << sizeSince_ << '\n'
      << "sample_layers " << sampleLayers_ << ' ' << heardGuitarId_ << '\n';
  std::filesystem::path temporary = path_;
  // Appended to the full name, the temporary file stays in the same folder, so the rename does not
  // cross file systems.
  temporary += ".tmp";
  std::string error;
  if (writeTextFile(temporary, out.str(), error)) {
    // With an error_code, a failed rename is reported below instead of thrown.
    std::error_code renamed;
    std::filesystem::rename(temporary, path_, renamed);
    if (renamed) error = renamed.message();
  }
  bool failed = !error.empty();
  // Only the change from working to failing is printed; a later success clears failing_, and the
  // next failure is printed again.
  if (failed && !failing_) {
    std::cerr << "plectrum: cannot write the state report to " << path_.string() << " (" << error
              << "); trying again each frame\n";
  }
  failing_ = failed;
}

}  // namespace plectrum::desktop
