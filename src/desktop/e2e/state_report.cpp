// Writing the state file: to a temporary name first, then renamed, so a test never reads half.
#include "desktop/e2e/state_report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace plectrum::desktop {

namespace {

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

void writeRect(std::ostream& out, Rect r) {
  out << static_cast<int>(r.x) << ' ' << static_cast<int>(r.y) << ' ' << static_cast<int>(r.width)
      << ' ' << static_cast<int>(r.height);
}

// The screen rectangle that the object's world bounds cover, with y from the top.
Rect projected(const SceneObject& object, const Camera& camera, int screenHeight) {
  Bounds b = object.rendererBounds();
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    Vec3 world{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
               corner & 4 ? b.max.z : b.min.z};
    Vec3 screen = camera.worldToScreenPoint(world);
    minX = std::min(minX, screen.x);
    maxX = std::max(maxX, screen.x);
    minY = std::min(minY, screenHeight - screen.y);
    maxY = std::max(maxY, screenHeight - screen.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

StateReport::StateReport(std::filesystem::path path, std::vector<SceneObject*> pickTargets)
    : path_(std::move(path)), pickTargets_(std::move(pickTargets)) {}

void StateReport::write(const StartScript& s, const Camera& camera,
                        const std::vector<RecordedControl>& controls) {
  std::ostringstream out;
  out << "mode " << s.mainMode << '\n' << "message " << escaped(s.mainMessage) << '\n';
  out << "setting twoHands " << s.twoHands << '\n'
      << "setting useAttackMode " << s.useAttackMode << '\n'
      << "setting groupId " << s.groupId << '\n'
      << "setting guitarScale " << s.guitarScale << '\n'
      << "setting firstNoteId " << s.firstNoteId << '\n';
  for (const SceneObject* target : pickTargets_) {
    if (!target->activeInHierarchy()) continue;
    out << "pick " << target->tag() << ' ' << target->name() << ' ';
    writeRect(out, projected(*target, camera, s.screenHeight));
    out << '\n';
  }
  for (const RecordedControl& control : controls) {
    out << "gui " << control.kind << ' ';
    writeRect(out, control.rect);
    out << ' ' << escaped(control.caption) << '\n';
  }
  std::filesystem::path temporary = path_;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::trunc);
    file << out.str();
  }
  std::error_code error;
  std::filesystem::rename(temporary, path_, error);
}

}  // namespace plectrum::desktop
