// The scene's one shader: textured, tinted, and lit by one light from the upper left unless a
// material asks for its colour as it is.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "desktop/render/gl.h"

namespace plectrum::desktop {

class ShaderProgram {
 public:
  // Compiles and links; on failure valid() is false and error() says why.
  ShaderProgram();
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return program_ != 0; }
  const std::string& error() const { return error_; }

  // Binds the program for a frame seen from eye through viewProjection.
  void use(const glm::mat4& viewProjection, const glm::vec3& eye) const;
  void setModel(const glm::mat4& model) const;
  void setMaterial(const glm::vec4& tint, bool lit) const;

 private:
  GLuint program_ = 0;
  std::string error_;
  GLint model_ = -1, viewProjection_ = -1, normalMatrix_ = -1, tint_ = -1, lit_ = -1, eye_ = -1;
};

}  // namespace plectrum::desktop
