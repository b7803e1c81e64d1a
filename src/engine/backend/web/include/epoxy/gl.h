#pragma once
// The browser build draws with WebGL 2, i.e. OpenGL ES 3.0 with no loader: this stands in for libepoxy.
#include <GLES3/gl3.h>
inline bool epoxy_is_desktop_gl() {
    return false;
}
inline int epoxy_gl_version() {
    return 30;
}
inline bool epoxy_has_gl_extension(const char*) {
    return false;
}
