#pragma once
#include <string>
#include <string_view>

namespace Engine {

// A linked GL program. Sources are written for desktop GL 3.3 core (`#version 330 core` on their first
// line, as in src/engine/render/shaders/); on GLES 3 / WebGL 2 that line is replaced by
// `#version 300 es` with default precisions, so one source serves both. A source without a #version
// line gets the header prepended. The program remembers the GL context it was made in and is neither
// used nor deleted in a later one.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Throws std::runtime_error with the compiler's log, naming `name`.
    void Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    int Uniform(const char* name) const;  // -1 when the program has no such uniform
    unsigned handle() const { return _program; }
    // True when built in the GL context that is current now.
    bool IsLive() const;
    void Release();

    // The source as compiled for the running GL: `gles` picks the GLES 3 header.
    static std::string ForTarget(std::string_view source, bool gles);

private:
    unsigned _program = 0;
    unsigned _generation = 0;
};

}  // namespace Engine
