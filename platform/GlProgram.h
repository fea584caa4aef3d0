#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up by name.
#include <string>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; false with `error` holding the driver's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    /// -1 when the program has no such active uniform.
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace platform
