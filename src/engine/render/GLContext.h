#pragma once

namespace Engine {

// Counts GL contexts over the process's life. Objects that keep GL names (meshes, textures, render
// textures) remember the generation they were made in; names from an earlier, destroyed context are
// dropped and remade instead of being bound or deleted in the new one (tests and tools open several
// runtimes in one process).
class GLContext {
public:
    static unsigned generation();
    // A new context has become current (the renderer calls this when it starts).
    static void BeginGeneration();
    // True when names made in `madeIn` still belong to the current context.
    static bool IsCurrent(unsigned madeIn);
    // Waits until the current context has drawn everything asked of it (no-op without a context).
    // Benchmarks call it per frame: swaps on a display-less driver never wait for the renderer.
    static void Finish();
};

}  // namespace Engine
