// In-memory scene objects, audio voices and camera that record what the controller does.
#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"

namespace plectrum::fake {

class FakeVoice : public AudioVoice {
 public:
  float volume() const override { return volume_; }
  void setVolume(float volume) override { volume_ = volume; }
  void play() override {
    playing = true;
    ++playCount;
    pitchBend = 0.0f;  // a new pick sounds the note's own pitch, as the mixer's voices do
  }
  void stop() override {
    playing = false;
    ++stopCount;
  }
  void setVelocity(int value) override { velocity = value; }
  void setPitchBend(float semitones) override { pitchBend = semitones; }
  void setPalmMute(bool muted) override { palmMuted = muted; }

  bool playing = false;
  int playCount = 0;
  int stopCount = 0;
  int velocity = kDefaultVelocity;  // of the latest play
  float pitchBend = 0.0f;           // semitones from the note's own pitch
  bool palmMuted = false;           // for the next play

 private:
  float volume_ = 1.0f;
};

// World position = parent's world position + local position; rotation and scale of parents
// are not applied, which is all the controller's rules need.
class FakeSceneObject : public SceneObject {
 public:
  FakeSceneObject(std::string name, std::string tag = "Untagged", FakeSceneObject* parent = nullptr)
      : name_(std::move(name)), tag_(std::move(tag)), parent_(parent) {}

  const std::string& name() const override { return name_; }
  const std::string& tag() const override { return tag_; }
  void setActive(bool active) override { active_ = active; }
  bool activeSelf() const override { return active_; }
  bool activeInHierarchy() const override {
    return active_ && (parent_ == nullptr || parent_->activeInHierarchy());
  }
  Vec3 localPosition() const override { return localPosition_; }
  void setLocalPosition(Vec3 position) override { localPosition_ = position; }
  Vec3 position() const override {
    return parent_ ? parent_->position() + localPosition_ : localPosition_;
  }
  void setPosition(Vec3 position) override {
    localPosition_ = parent_ ? position - parent_->position() : position;
  }
  Vec3 localScale() const override { return localScale_; }
  void setLocalScale(Vec3 scale) override { localScale_ = scale; }
  void setLocalEulerAngles(Vec3 degrees) override { eulerAngles = degrees; }
  // A box of halfExtents x local scale around the world position.
  Bounds rendererBounds() const override {
    Vec3 centre = position();
    Vec3 half = scaled(halfExtents, localScale_);
    return {centre - half, centre + half};
  }
  void setMainTexture(Texture texture) override { mainTexture = texture; }
  AudioVoice* audioVoice() override { return hasVoice ? &voice : nullptr; }

  Vec3 eulerAngles;
  Texture mainTexture;
  Vec3 halfExtents{0.5f, 0.5f, 0.0f};
  FakeVoice voice;
  bool hasVoice = false;

 private:
  std::string name_;
  std::string tag_;
  FakeSceneObject* parent_;
  bool active_ = true;
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
};

// A camera looking along +z with a fixed number of pixels per world unit at every depth; the
// screen centre maps to the camera's own x and y.
class FakeCamera : public Camera {
 public:
  FakeCamera(int screenWidth, int screenHeight, float pixelsPerUnit = 20.0f)
      : width_(screenWidth), height_(screenHeight), pixelsPerUnit_(pixelsPerUnit) {}

  Vec3 screenToWorldPoint(Vec3 p) const override {
    return {position_.x + (p.x - width_ * 0.5f) / pixelsPerUnit_,
            position_.y + (p.y - height_ * 0.5f) / pixelsPerUnit_, position_.z + p.z};
  }
  Vec3 worldToScreenPoint(Vec3 p) const override {
    return {(p.x - position_.x) * pixelsPerUnit_ + width_ * 0.5f,
            (p.y - position_.y) * pixelsPerUnit_ + height_ * 0.5f, p.z - position_.z};
  }
  Vec3 localPosition() const override { return position_; }
  void setLocalPosition(Vec3 position) override { position_ = position; }
  Vec3 position() const override { return position_; }
  void setPosition(Vec3 position) override { position_ = position; }
  // A window that took a new size; like a perspective camera, the view keeps its height in
  // world units.
  void resize(int screenWidth, int screenHeight) {
    pixelsPerUnit_ *= static_cast<float>(screenHeight) / static_cast<float>(height_);
    width_ = screenWidth;
    height_ = screenHeight;
  }
  void setMirrored(bool mirrored) override { mirroredView = mirrored; }

  bool mirroredView = false;

 private:
  int width_;
  int height_;
  float pixelsPerUnit_;
  Vec3 position_;
};

}  // namespace plectrum::fake
