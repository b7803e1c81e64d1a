/*
 * Tells GL names of the present context from older ones by a process-wide generation number.
 */
#include "engine/render/GLContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine {

namespace {
unsigned g_generation = 1;
}

unsigned GLContext::generation() {
    return g_generation;
}
void GLContext::BeginGeneration() {
    ++g_generation;
}
bool GLContext::IsCurrent(unsigned madeIn) {
    // The number alone is not enough: it still matches after a context is destroyed, until the
    // next generation begins.
    return madeIn == g_generation && SDL_GL_GetCurrentContext() != nullptr;
}

void GLContext::Finish() {
    if (SDL_GL_GetCurrentContext()) glFinish();
}

}  // namespace Engine
