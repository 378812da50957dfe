// Shader sources and their compilation.
#include "desktop/render/shader_program.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace plectrum::desktop {

namespace {

// The attribute locations 0, 1 and 2 must match the ones SceneRenderer::gpuMesh() sets up. Normals
// have their own matrix because uModel would tilt them under uneven scaling.
const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// The light comes from the upper left, on the camera's side; faces are lit from whichever
// side the camera sees, so mirrored transforms need no special care.
const char* kFragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform bool uLit;
uniform vec3 uEye;
out vec4 fragColour;
void main() {
  vec4 base = texture(uTexture, vUv) * uTint;
  if (!uLit) {
    fragColour = base;
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 toLight = normalize(vec3(-0.35, 0.55, -1.0));
  float diffuse = max(dot(n, toLight), 0.0);
  float shine = pow(max(dot(reflect(-toLight, n), toEye), 0.0), 24.0) * 0.3;
  fragColour = vec4(base.rgb * (0.42 + 0.68 * diffuse) + vec3(shine), base.a);
}
)";

// Returns a shader the caller must delete, or 0 with the compiler's log in `error`; the failed
// shader is already deleted by then.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer log is cut to 1023 characters and the closing null.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Needs a current GL context. Each stage is tried only if the one before succeeded, so error_
// holds the log of the first failure, and program_ is set only after a successful link.
ShaderProgram::ShaderProgram() {
  GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource, error_);
  GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentSource, error_) : 0;
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    return;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it once the program that holds it is gone.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error_ = log;
    glDeleteProgram(program);
    return;
  }
  program_ = program;
  // The names must match the shader sources. An unknown name gives -1, and GL silently ignores
  // values set there.
  model_ = glGetUniformLocation(program, "uModel");
  viewProjection_ = glGetUniformLocation(program, "uViewProjection");
  normalMatrix_ = glGetUniformLocation(program, "uNormalMatrix");
  tint_ = glGetUniformLocation(program, "uTint");
  lit_ = glGetUniformLocation(program, "uLit");
  eye_ = glGetUniformLocation(program, "uEye");
  // Every texture is bound to unit 0; a program keeps its uniforms, so this is set once.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  glUseProgram(0);
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

// Must come before setModel() and setMaterial(), since glUniform calls act on the current program.
// The view and the eye stay set for all the draws that follow.
void ShaderProgram::use(const glm::mat4& viewProjection, const glm::vec3& eye) const {
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
}

void ShaderProgram::setModel(const glm::mat4& model) const {
  glm::mat3 linear(model);
  // The inverse transpose keeps normals at right angles to their surface: a scale of (2, 1, 1) has
  // determinant 2 and turns into (0.5, 1, 1) for normals. Their length does not matter, as the
  // fragment shader normalizes them. A model flattened to zero along an axis has determinant 0 and
  // no inverse, so the identity stands in and keeps infinities out of the shader.
  glm::mat3 normal = std::abs(glm::determinant(linear)) > 1e-12f
                         ? glm::transpose(glm::inverse(linear))
                         : glm::mat3(1.0f);
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normal));
}

// The tint multiplies the texture's colour and alpha, so a tint alpha of 0.5 halves the opacity
// wherever blending is on. Unlit materials show that product unchanged.
void ShaderProgram::setMaterial(const glm::vec4& tint, bool lit) const {
  glUniform4fv(tint_, 1, glm::value_ptr(tint));
  glUniform1i(lit_, lit ? 1 : 0);
}

}  // namespace plectrum::desktop
