/*
 * Compiles a vertex and a fragment shader behind a shared version prefix and links them into one
 * GL program. The prefix is a single string for the whole process, so it has to be chosen before
 * Build; programs already built keep what they were compiled with. The object owns its GL program,
 * and so must be released or destroyed while the context is current.
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/device/Log.h"

namespace tw {

namespace {
std::string& PrefixString() {
  static std::string prefix = "#version 330 core\n";
  return prefix;
}

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length counts the closing zero, so 1 means an empty log.
  if (length <= 1) return "(no log)";
  std::vector<char> text(static_cast<size_t>(length));
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  std::string s(text.data());
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
  GLuint shader = glCreateShader(stage);
  // The prefix goes first because GLSL wants the version directive ahead of any other code.
  const char* parts[2] = {PrefixString().c_str(), source.c_str()};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader '" + name + (stage == GL_VERTEX_SHADER ? "' vertex" : "' fragment") +
               " stage failed: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlProgram::~GlProgram() {
  Release();
}

void GlProgram::SetEs(bool es) {
  // ES needs a default float precision in the fragment stage; highp keeps wave phases exact.
  PrefixString() =
      es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

const std::string& GlProgram::Prefix() {
  return PrefixString();
}

bool GlProgram::Build(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource) {
  // Releasing first means that a failed build leaves the object empty, not holding its old
  // program.
  Release();
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  // Skipped when the vertex stage failed, so one Build logs one failed stage.
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader '" + name + "' failed to link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  _program = program;
  return true;
}

void GlProgram::Release() {
  if (_program) glDeleteProgram(_program);
  _program = 0;
}

void GlProgram::Use() const {
  glUseProgram(_program);
}

int GlProgram::Uniform(const char* name) const {
  return _program ? glGetUniformLocation(_program, name) : -1;
}

}  // namespace tw
