/*
 * Times drawn frames and picks one frame to dump, steered by environment variables that are read
 * once, when the state is first used. Within a frame BeginRender starts the timer, WantDump and
 * TakeHudDump are asked during drawing, and AfterPresent stops the timer and counts play frames.
 * The collected times are reported when the state is destroyed at exit.
 */
#include "engine/render/FrameProbe.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine::FrameProbe {
namespace {
using Clock = std::chrono::steady_clock;

struct State {
    bool enabled = false;
    std::string interactiveScene, playScene, dumpPath;
    size_t dumpMinItems = 100, dumpSkipFrames = 0, playFrames = 0;
    bool interactiveSeen = false, dumped = false, hudPending = false;
    Clock::time_point renderStart{};
    bool rendering = false;
    std::vector<float> frameMs;
    State() {
        const char* probe = std::getenv("SHELFMATCH_PROBE");
        const char* play = std::getenv("SHELFMATCH_PROBE_PLAY");
        const char* dump = std::getenv("SHELFMATCH_DUMP_FRAME");
        const char* minItems = std::getenv("SHELFMATCH_DUMP_MIN_ITEMS");
        const char* skip = std::getenv("SHELFMATCH_DUMP_SKIP_FRAMES");
        // Either a probe scene or a dump path switches the hooks on; a play scene alone does not.
        enabled = (probe && *probe) || (dump && *dump);
        if (probe) interactiveScene = probe;
        if (play) playScene = play;
        if (dump) dumpPath = dump;
        // Text that is not a number reads as 0. Negatives are clamped before the cast, which would
        // otherwise turn them into huge counts.
        if (minItems) dumpMinItems = size_t(std::max(0L, std::atol(minItems)));
        if (skip) dumpSkipFrames = size_t(std::max(0L, std::atol(skip)));
        // Room for 65536 frames up front, so the list does not reallocate during ordinary play.
        if (enabled) frameMs.reserve(1 << 16);
    }
    ~State() {
        if (!enabled || playScene.empty()) return;
        std::vector<float> v = frameMs;
        float median = 0;
        if (!v.empty()) {
            // Places only the middle element, without a full sort. For an even count this is the
            // upper of the two middle values, for example the third smallest of four.
            std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
            median = v[v.size() / 2];
        }
        std::printf("probe frame-ms %zu %.3f\n", frameMs.size(), double(median));
        std::fflush(stdout);
    }
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool Enabled() {
    return S().enabled;
}

void BeginRender() {
    State& s = S();
    if (!s.enabled) return;
    s.renderStart = Clock::now();
    s.rendering = true;
}

void AfterPresent(Scene& scene) {
    State& s = S();
    if (!s.enabled) return;
    glFinish();  // the picture is really there, not queued
    if (!s.interactiveSeen && !s.interactiveScene.empty() && scene.name() == s.interactiveScene) {
        s.interactiveSeen = true;
        std::printf("probe interactive\n");
        std::fflush(stdout);
    }
    // Counted after the frame is shown, so the first play frame is drawn with a count of 0. With a
    // skip of 2, the third play frame is the first that can be dumped.
    if (!s.playScene.empty() && scene.name() == s.playScene) ++s.playFrames;
    // The flag is set by BeginRender, so a present without a drawing pass before it adds no
    // sample.
    if (s.rendering && !s.playScene.empty() && scene.name() == s.playScene)
        s.frameMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - s.renderStart).count());
    s.rendering = false;
}

bool WantDump(const Scene& scene, size_t visibleItems) {
    State& s = S();
    if (s.dumped || s.dumpPath.empty() || visibleItems < s.dumpMinItems) return false;
    if (!s.playScene.empty() && scene.name() != s.playScene) return false;
    if (s.playFrames < s.dumpSkipFrames) return false;
    // Set as soon as the answer is yes, so a process dumps at most one frame; the second flag
    // passes the request on to the UI renderer.
    s.dumped = true;
    s.hudPending = true;
    return true;
}

bool TakeHudDump() {
    State& s = S();
    const bool pending = s.hudPending;
    s.hudPending = false;
    return pending;
}

const std::string& DumpPath() {
    return S().dumpPath;
}

}  // namespace Engine::FrameProbe
