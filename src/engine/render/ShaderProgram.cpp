/*
 * Turns a pair of shader sources into one linked GL program and ties it to the GL context it was
 * made in. Build compiles both stages through Compile, which first passes each source through
 * ForTarget, then links them. IsLive compares the stored context generation with the current one,
 * and Release relies on it before touching GL.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <vector>

#include "engine/render/GLContext.h"

namespace Engine {

namespace {
GLuint Compile(GLenum type, const std::string& name, const char* source) {
    const std::string text = ShaderProgram::ForTarget(source, !epoxy_is_desktop_gl());
    const char* sources[1] = {text.c_str()};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so an empty log still reads as a terminated, empty string.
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

std::string ShaderProgram::ForTarget(std::string_view source, bool gles) {
    constexpr std::string_view kDesktop = "#version 330 core\n";
    constexpr std::string_view kGles = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    std::string_view body = source;
    // Only a #version at the very first character is stripped. For GLES, "#version 330 core\nvoid
    // main() {}" becomes the kGles header followed by "void main() {}"; a lone version line
    // without a newline leaves an empty body.
    if (body.starts_with("#version")) {
        const size_t eol = body.find('\n');
        body = eol == std::string_view::npos ? std::string_view() : body.substr(eol + 1);
    }
    std::string out(gles ? kGles : kDesktop);
    out.append(body);
    return out;
}

ShaderProgram::~ShaderProgram() {
    Release();
}

void ShaderProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    // The old program goes first, so a Build that throws leaves no program rather than the
    // previous one.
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
    // Stored before linking because Release, on a link failure, deletes the program only if its
    // generation is current.
    _generation = GLContext::generation();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Attached shaders are only marked here; GL frees them when the program is deleted.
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

bool ShaderProgram::IsLive() const {
    return _program && GLContext::IsCurrent(_generation);
}

void ShaderProgram::Release() {
    // After a context change the same number may name another program, so it is just forgotten.
    if (IsLive()) glDeleteProgram(_program);
    _program = 0;
}

}  // namespace Engine
