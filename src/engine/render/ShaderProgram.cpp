#include "engine/render/ShaderProgram.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
GLuint Compile(GLenum type, const std::string& name, const char* body) {
    const char* header = epoxy_is_desktop_gl()
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    const char* sources[2] = {header, body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 2, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 "): " + std::string(log.data()));
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    Release();
}

void ShaderProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexBody);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, name, fragmentBody);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(std::max(len, 1)));
        glGetProgramInfoLog(_program, len, nullptr, log.data());
        Release();
        throw std::runtime_error("shader '" + name + "' (link): " + std::string(log.data()));
    }
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}

void ShaderProgram::Release() {
    if (_program && SDL_GL_GetCurrentContext()) glDeleteProgram(_program);
    _program = 0;
}

}  // namespace Engine
