#pragma once
#include <string>

namespace Engine {

// A linked GL program built from GLSL bodies without a #version line: the right header for desktop
// GL 3.3 core or GLES 3 is prepended, so one source serves both.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Throws std::runtime_error with the compiler's log, naming `name`.
    void Build(const std::string& name, const char* vertexBody, const char* fragmentBody);
    void Use() const;
    int Uniform(const char* name) const;  // -1 when the program has no such uniform
    unsigned handle() const { return _program; }
    void Release();

private:
    unsigned _program = 0;
};

}  // namespace Engine
