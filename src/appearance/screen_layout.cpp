// Fitting the scene to the screen, the guitar scale and the neck scroller. All layout arithmetic
// is in 32-bit floats.
#include <algorithm>
#include <charconv>
#include <clocale>

#include "core/settings_table.h"
#include "core/start_script.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

constexpr float kMinGuitarScale = 0.3f;
constexpr float kMaxGuitarScale = 3.0f;

// A general decimal number of at most seven significant digits, as a float is written for
// people (0.9, not the 0.90000004 that reads back exactly), with the user's decimal separator.
std::string localDecimal(float value) {
  char buffer[32];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, error == std::errc() ? end : buffer);
  std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, std::localeconv()->decimal_point);
  return text;
}

// The scale truncated, not rounded, to one decimal: 0.79999995 shows as 0.7.
std::string scaleMessage(float guitarScale) {
  float shown = static_cast<float>(static_cast<int>(guitarScale * 10.0f)) * 0.1f;
  return "Scale\n" + localDecimal(shown);
}

}  // namespace

void StartScript::SetResolution(SceneObject* newObject, float centerX, float centerY, float centerZ,
                                float newWidth, float newHeight) {
  newObject->setPosition(mainCamera->screenToWorldPoint({centerX, centerY, centerZ}));
  Bounds bounds = newObject->rendererBounds();
  float z = newObject->position().z;
  Vec3 topLeft = mainCamera->worldToScreenPoint({bounds.min.x, bounds.max.y, z});
  Vec3 bottomRight = mainCamera->worldToScreenPoint({bounds.max.x, bounds.min.y, z});
  float height = newHeight / (topLeft.y - bottomRight.y);
  newObject->setLocalScale({newWidth / (bottomRight.x - topLeft.x), height, height});
}

void StartScript::SetGuitarScale(float scalePlus) {
  guitarScale += scalePlus;
  if (guitarScale > kMaxGuitarScale) {
    guitarScale = kMaxGuitarScale;
  } else if (guitarScale < kMinGuitarScale) {
    guitarScale = kMinGuitarScale;
  }
  Vec3 reference = screenObject->localScale();
  miniScreen->setLocalScale({reference.x * guitarScale, reference.y, reference.z});
  guitar->setLocalScale({reference.x / guitarScale, reference.y, reference.z});
  miniScreenPos = lastMiniScreenPos;
  storeSetting(*this, kGuitarScaleSetting);
  mainMessage = scaleMessage(guitarScale);
  SetScreenPositions();
}

// The screen took a new size: the scene is fitted to it as start-up fits it, with the user's
// guitar scale, the part of the neck in view kept (the scroller's positions stretch with the
// width) and the text sized for the new height as start-up sizes it. The mode, the message
// and every setting stay as they are, and nothing is stored.
void StartScript::fitNewScreenSize() {
  Application& app = *platform.application;
  float stretch =
      static_cast<float>(app.screenWidth()) / static_cast<float>(std::max(screenWidth, 1));
  screenWidth = app.screenWidth();
  screenHeight = app.screenHeight();
  float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  screenObject->setLocalScale({1, 1, 1});  // SetResolution measures the backdrop at unit scale
  SetResolution(screenObject, w * 0.5f, h * 0.5f, 18.0f, w, h);
  Vec3 reference = screenObject->localScale();
  for (SceneObject* rider : {miniGuitar, chords, specialStrings}) rider->setLocalScale(reference);
  miniScreen->setLocalScale({reference.x * guitarScale, reference.y, reference.z});
  // Until the user leaves the intro's screens the guitar has the plain reference scale (the
  // intro itself scales it on every step).
  bool intro = mainMode == kModeDemo || mainMode == kModeContinue;
  guitar->setLocalScale(intro ? reference
                              : Vec3{reference.x / guitarScale, reference.y, reference.z});
  lastMiniScreenPos *= stretch;
  miniScreenPos = lastMiniScreenPos;
  SetScreenPositions();
  int fontSize = static_cast<int>(h * 0.04f);
  for (GuiStyle* style : {&menuStyle, &emptyButton, &specialButton, &inputStyle}) {
    style->fontSize = fontSize;
  }
}

// A position outside the open band (0.195 W, 0.805 W) is ignored, not clamped.
void StartScript::SetScreenPositions() {
  float width = static_cast<float>(screenWidth);
  float p = miniScreenPos;
  if (!(p > 0.195f * width) || !(p < 0.805f * width)) return;
  float offset = p - 0.195f * width;
  float band = 0.61f * width;
  Vec3 frame = miniScreen->localPosition();
  miniScreen->setLocalPosition({(offset * 10.3f) / band - 5.2f, frame.y, frame.z});
  Vec3 view = mainCamera->position();
  mainCamera->setPosition({((offset * 85.0f) / band - 44.0f) / guitarScale, view.y, view.z});
  lastMiniScreenPos = p;
}

}  // namespace plectrum
