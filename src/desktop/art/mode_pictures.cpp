// The two play-mode pictures of the options menu: one note for lead guitar, a chord of three
// for rhythm guitar, on a card.
#include "desktop/art/canvas.h"

namespace plectrum::desktop {

namespace {

constexpr int kWidth = 192;
constexpr int kHeight = 160;

void noteAt(Canvas& canvas, float cx, float cy, Rgba colour) {
  canvas.fill([&](float x, float y) { return noteHeadDistance(x, y, cx, cy, 13); }, colour);
}

}  // namespace

Image makeModePicture(bool rhythm) {
  Canvas canvas(kWidth, kHeight);
  Rgba card = rhythm ? Rgba{0.18f, 0.1f, 0.2f, 0.92f} : Rgba{0.1f, 0.14f, 0.22f, 0.92f};
  canvas.fill([](float x, float y) { return boxDistance(x, y, 96, 80, 94, 78, 18); }, card);
  const Rgba ink{0.96f, 0.9f, 0.78f, 1};
  const Rgba strings{0.8f, 0.8f, 0.75f, 0.35f};
  for (int s = 0; s < 5; ++s) {
    float y = 40 + s * 20.0f;
    canvas.fill([&](float px, float py) { return segmentDistance(px, py, 16, y, 176, y, 1); },
                strings);
  }
  if (rhythm) {
    for (int k = 0; k < 3; ++k) noteAt(canvas, 84, 120 - k * 20.0f, ink);
    canvas.fill([](float x, float y) { return segmentDistance(x, y, 96, 118, 96, 34, 3); }, ink);
  } else {
    noteAt(canvas, 84, 110, ink);
    canvas.fill([](float x, float y) { return segmentDistance(x, y, 96, 108, 96, 36, 3); }, ink);
    canvas.fill([](float x, float y) { return segmentDistance(x, y, 96, 38, 118, 60, 4); }, ink);
  }
  return canvas.take();
}

}  // namespace plectrum::desktop
