// Backdrops, guitar skins and the chord button palette.
#include <algorithm>
#include <cmath>

#include "desktop/art/canvas.h"

namespace plectrum::desktop {

namespace {

Rgba rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Two colours from the top to the bottom, a soft light from above, a vignette at the edges and
// a grain of noise so large screens show no banding.
Image stageBackdrop(Rgba top, Rgba bottom, Rgba light, int seed) {
  const int w = 640, h = 360;
  Canvas canvas(w, h);
  canvas.paint([&](float x, float y) {
    float u = x / w, v = y / h;
    Rgba colour = mix(top, bottom, v);
    float spot = std::exp(-((u - 0.5f) * (u - 0.5f) * 6 + (v - 0.25f) * (v - 0.25f) * 5));
    colour = mix(colour, light, 0.35f * spot);
    float vignette = 1 - 0.45f * std::pow(std::hypot(u - 0.5f, v - 0.5f) * 1.4f, 2.0f);
    float grain = 0.96f + 0.08f * valueNoise(x * 0.6f, y * 0.6f, seed);
    float k = std::max(vignette, 0.0f) * grain;
    return Rgba{colour.r * k, colour.g * k, colour.b * k, 1};
  });
  return canvas.take();
}

Image woodPanelBackdrop() {
  const int w = 640, h = 360;
  Canvas canvas(w, h);
  canvas.paint([&](float x, float y) {
    float plank = std::floor(y / 45);
    float grain = valueNoise(x * 0.01f, y * 0.25f + plank * 7, 11);
    float rings = 0.5f + 0.5f * std::sin(x * 0.04f + grain * 9 + plank * 3);
    Rgba colour = mix(rgb(58, 34, 20), rgb(96, 60, 34), 0.6f * rings + 0.4f * grain);
    float seam = std::fmod(y, 45.0f) < 2 ? 0.55f : 1.0f;
    float vignette = 1 - 0.5f * std::pow(std::hypot(x / w - 0.5f, y / h - 0.5f) * 1.3f, 2.0f);
    float k = seam * vignette;
    return Rgba{colour.r * k, colour.g * k, colour.b * k, 1};
  });
  return canvas.take();
}

// Grain runs along x, the length of the neck; figure and colour vary with the skin.
Image woodSkin(Rgba dark, Rgba light, float figure, int seed) {
  const int w = 512, h = 256;
  Canvas canvas(w, h);
  canvas.paint([&](float x, float y) {
    float warp = valueNoise(x * 0.004f, y * 0.03f, seed) * 6;
    float lines = 0.5f + 0.5f * std::sin(y * 0.35f + warp * 3);
    float fine = valueNoise(x * 0.05f, y * 1.3f, seed + 1);
    float flame = figure * (0.5f + 0.5f * std::sin(x * 0.09f + y * 0.02f + warp));
    float t = std::clamp(0.45f * lines + 0.35f * fine + 0.2f * flame, 0.0f, 1.0f);
    return mix(dark, light, t);
  });
  return canvas.take();
}

Image lacquerSkin() {
  const int w = 256, h = 128;
  Canvas canvas(w, h);
  canvas.paint([&](float x, float y) {
    float sheen = 0.08f * std::exp(-std::pow((y / h - 0.3f) * 5, 2.0f));
    float speck = 0.03f * valueNoise(x * 0.8f, y * 0.8f, 5);
    float k = 0.07f + sheen + speck;
    return Rgba{k, k, k * 1.1f, 1};
  });
  return canvas.take();
}

}  // namespace

Image makeBackdrop(int index) {
  switch (index) {
    case 0:
      return stageBackdrop(rgb(18, 20, 34), rgb(6, 6, 10), rgb(90, 100, 160), 1);
    case 1:
      return stageBackdrop(rgb(44, 14, 12), rgb(10, 4, 4), rgb(200, 110, 50), 2);
    case 2:
      return woodPanelBackdrop();
    default:
      return stageBackdrop(rgb(10, 36, 28), rgb(2, 10, 8), rgb(80, 170, 120), 3);
  }
}

Image makeGuitarSkin(int index) {
  switch (index) {
    case 0:
      return woodSkin(rgb(40, 20, 12), rgb(92, 52, 30), 0.2f, 21);  // rosewood
    case 1:
      return woodSkin(rgb(160, 106, 52), rgb(222, 176, 112), 0.6f, 22);  // natural maple
    case 2:
      return woodSkin(rgb(96, 30, 14), rgb(176, 84, 34), 0.4f, 23);  // mahogany
    default:
      return lacquerSkin();
  }
}

Image makePaletteColour(int index) {
  // Hues round the colour wheel in an order that puts neighbours apart, at two brightnesses.
  const int w = 96, h = 48;
  float hue = std::fmod(index * 0.382f, 1.0f);
  float value = index % 2 == 0 ? 0.85f : 0.62f;
  auto channel = [&](float offset) {
    float k = std::fmod(hue * 6 + offset, 6.0f);
    return value * (1 - 0.65f * std::clamp(std::min(k, 4 - k), 0.0f, 1.0f));
  };
  Rgba base{channel(5), channel(3), channel(1), 1};
  if (index == 0) base = rgb(70, 70, 76);  // a quiet grey first
  Canvas canvas(w, h);
  canvas.paint([&](float, float y) {
    float shade = 1.12f - 0.3f * (y / h);
    return Rgba{std::min(base.r * shade, 1.0f), std::min(base.g * shade, 1.0f),
                std::min(base.b * shade, 1.0f), 1};
  });
  return canvas.take();
}

}  // namespace plectrum::desktop
