#pragma once
// A linked shader program. Sources carry no version line: the prefix chosen for the context
// (desktop GL 3.3 core or GLSL ES 3.00 with precision qualifiers) is put in front of both stages.
#include <string>

namespace tw {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false (with the compiler's log in one line) when either stage fails.
  bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
  void Release();
  void Use() const;
  // Location of a uniform (-1 when the compiler dropped it, which GL ignores on upload).
  int Uniform(const char* name) const;
  unsigned Id() const { return _program; }

  // The prefix for the current context; set once the context exists.
  static void SetEs(bool es);
  static const std::string& Prefix();

 private:
  unsigned _program = 0;
};

}  // namespace tw
