// The intro animation: a wait, a shrinking turn about the neck's axis, a tumble about all three
// axes, a growing turn, then the guitar snaps to its normal rotation and scale.
#include "fretboard/intro.h"

#include "core/start_script.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

constexpr float kDemoEnd = 720.0f;

void cameraFollows(StartScript& s) {
  s.mainCamera->setLocalPosition(s.guitar->localPosition() + Vec3{-1, 0, -10});
}

void turnAndScale(StartScript& s, float d) {
  s.guitar->setLocalEulerAngles({2 * d, 0, 0});
  s.guitar->setLocalScale(scaled(s.screenObject->localScale(), {s.scaleId, s.scaleId, s.scaleId}));
  cameraFollows(s);
}

void snapBack(StartScript& s) {
  s.guitar->setLocalEulerAngles({0, 0, 0});
  s.guitar->setLocalScale(s.screenObject->localScale());
  cameraFollows(s);
  s.SetScreenPositions();
  cameraFollows(s);
  s.mainMode = kModeContinue;
}

}  // namespace

void playIntroStep(StartScript& s) {
  float d = s.demoId;
  if (d >= 0 && d <= 180) {
    s.scaleId -= 0.01f;
    turnAndScale(s, d);
  } else if (d > 180 && d <= 540) {
    s.guitar->setLocalEulerAngles({2 * d, d - 180, d - 180});
    cameraFollows(s);
  } else if (d > 540) {
    s.scaleId += 0.01f;
    turnAndScale(s, d);
  }
  s.demoId = d + 2;
  if (s.demoId >= kDemoEnd) snapBack(s);
}

}  // namespace plectrum
