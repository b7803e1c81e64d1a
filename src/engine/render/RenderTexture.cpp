/*
 * Owns an off-screen colour target, with optional depth and multisampling, whose GL objects are
 * made on first use rather than at construction. Asking for the texture or the framebuffer runs
 * Create, which does nothing while the objects are still valid. With multisampling, drawing goes
 * to a second framebuffer, and Resolve must run afterwards before the texture shows the result.
 * The context generation stored by Create decides whether the GL names still mean anything, and
 * Release relies on it too.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

#include "engine/platform/EngineLog.h"
#include "engine/render/GLContext.h"

namespace Engine {

// Makes no GL calls, so no context is needed yet. A sample count below 1 is stored as 1, meaning
// no multisampling.
RenderTexture::RenderTexture(int width, int height, int depthBits, int samples, std::string name)
    : _width(width),
      _height(height),
      _depthBits(depthBits),
      _samples(std::max(1, samples)),
      _name(std::move(name)) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("render texture '" + _name + "': size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is empty");
}

RenderTexture::~RenderTexture() {
    Release();
}

// Drops the GL objects and their contents; the next Create allocates at the new size. An unchanged
// size returns early and keeps the image.
void RenderTexture::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("render texture '" + _name + "': empty size");
    if (width == _width && height == _height) return;
    Release();
    _width = width;
    _height = height;
}

namespace {
// Returns 0 for no depth buffer. For example, 16 bits gives a plain depth format, while 24 gives
// packed depth and stencil.
GLenum DepthFormat(int bits) {
    if (bits <= 0) return 0;
    return bits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
}
// A packed format has to go on the combined attachment point so that the stencil half is attached
// as well.
GLenum DepthAttachment(GLenum format) {
    return format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}
}  // namespace

bool RenderTexture::isCreated() const {
    return _fbo != 0 && GLContext::IsCurrent(_glGeneration);
}

bool RenderTexture::Create() {
    if (_fbo && !GLContext::IsCurrent(_glGeneration)) Release();  // made in a context that is gone
    if (_fbo) return true;
    // Recorded before anything is generated, so that Release on the failure path sees a current
    // generation and deletes the partial objects.
    _glGeneration = GLContext::generation();
    // Leave the caller's read and draw bindings as they were.
    GLint prevDraw = 0, prevRead = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prevDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prevRead);
    const GLenum depthFormat = DepthFormat(_depthBits);

    glGenTextures(1, &_colorTex);
    glBindTexture(GL_TEXTURE_2D, _colorTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTex, 0);
    if (depthFormat) {
        glGenRenderbuffers(1, &_depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(depthFormat), GL_RENDERBUFFER, _depthRb);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With 8 requested and a driver limit of 4, this gives 4. A result of 1 or less takes the
    // single-sample path and is stored as 0.
    _activeSamples = std::min(_samples, int(maxSamples));
    if (ok && _activeSamples > 1) {
        glGenFramebuffers(1, &_msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _msFbo);
        glGenRenderbuffers(1, &_msColorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _msColorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _activeSamples, GL_RGBA8, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColorRb);
        if (depthFormat) {
            glGenRenderbuffers(1, &_msDepthRb);
            glBindRenderbuffer(GL_RENDERBUFFER, _msDepthRb);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, _activeSamples, depthFormat, _width, _height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(depthFormat), GL_RENDERBUFFER,
                                      _msDepthRb);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Fall back to drawing straight into the texture.
            glDeleteRenderbuffers(1, &_msColorRb);
            // The name is 0 when there is no depth buffer, and GL ignores zero names in deletes.
            glDeleteRenderbuffers(1, &_msDepthRb);
            glDeleteFramebuffers(1, &_msFbo);
            _msFbo = _msColorRb = _msDepthRb = 0;
            _activeSamples = 0;
        }
    } else {
        _activeSamples = 0;
    }
    if (ok) {
        // Start transparent, so a texture shown before any camera drew into it shows nothing.
        GLfloat prevClear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, prevClear);
        glClearColor(0, 0, 0, 0);
        // Both framebuffers are cleared because a later Resolve overwrites the texture with the
        // multisampled contents.
        for (GLuint fb : {_fbo, _msFbo}) {
            if (!fb) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, fb);
            glClear(GL_COLOR_BUFFER_BIT | (depthFormat ? GL_DEPTH_BUFFER_BIT : 0));
        }
        glClearColor(prevClear[0], prevClear[1], prevClear[2], prevClear[3]);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(prevDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(prevRead));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!ok) {
        EngineLog::Write(LogLevel::Error, "render texture '" + _name + "': the driver rejected a " +
                                              std::to_string(_width) + "x" + std::to_string(_height) +
                                              " target");
        Release();
    }
    return ok;
}

// Names from a lost context are only forgotten, since the same numbers may belong to other objects
// in the new one. Zeroing them makes repeated calls harmless.
void RenderTexture::Release() {
    if (GLContext::IsCurrent(_glGeneration)) {
        if (_colorTex) glDeleteTextures(1, &_colorTex);
        GLuint rbs[3] = {_depthRb, _msColorRb, _msDepthRb};
        glDeleteRenderbuffers(3, rbs);
        GLuint fbs[2] = {_fbo, _msFbo};
        glDeleteFramebuffers(2, fbs);
    }
    _fbo = _colorTex = _depthRb = _msFbo = _msColorRb = _msDepthRb = 0;
    _activeSamples = 0;
}

// Yields 0 if creation failed; the next call then tries again.
unsigned RenderTexture::GLHandle() {
    Create();
    return _colorTex;
}

unsigned RenderTexture::framebuffer() {
    Create();
    return _msFbo ? _msFbo : _fbo;
}

// Does nothing without multisampling, as drawing already went into the texture. Otherwise it
// leaves framebuffer 0 bound, so callers must rebind their own target.
void RenderTexture::Resolve() {
    if (!_msFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
    // A multisampled blit needs matching source and destination sizes. Only colour is copied.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Engine
