#pragma once
#include <memory>

#include "engine/platform/Runtime.h"

namespace Engine {

// Draws the active scene every frame (runtime order 100, before the UI): for each enabled camera in
// depth order it clears as the camera asks, then draws the visible mesh renderers of the layers in its
// culling mask (opaque batches instanced by mesh and material, soft blob shadows, blended surfaces back
// to front) and the particle systems as soft billboards. Cameras with a target texture draw into it.
// Leaves the default framebuffer bound with the full-screen viewport, depth test, culling and blending
// off. Steady frames allocate nothing.
class RenderSystem final : public RuntimeSystem {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int instances = 0;  // mesh renderers drawn (all cameras)
        int shadows = 0;
        int particles = 0;
    };

    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;
    void Render(Scene& scene) override;
    const Stats& lastFrame() const { return _stats; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Stats _stats;
};

}  // namespace Engine
