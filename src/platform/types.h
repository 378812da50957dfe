// Small value types shared by the logic and every platform: vectors, rectangles, colours and
// opaque handles for textures and fonts that the platform owns.
#pragma once

namespace plectrum {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  bool operator==(const Vec3&) const = default;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 scaled(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// (x, y, width, height) in pixels from the top left corner of the screen.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const Rect&) const = default;
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  bool operator==(const Color&) const = default;
};

// Axis-aligned world-space box of a renderer.
struct Bounds {
  Vec3 min;
  Vec3 max;
};

// A texture owned by the platform; id -1 is "no texture".
struct Texture {
  int id = -1;
  bool valid() const { return id >= 0; }
  bool operator==(const Texture&) const = default;
};

// A font owned by the platform; id -1 is the platform's default font.
struct Font {
  int id = -1;
  bool operator==(const Font&) const = default;
};

}  // namespace plectrum
