/*
 * Keeps one process-wide clock that AdvanceFrame moves on by a frame at a time; the getters only
 * read it.
 */
#include "engine/platform/Time.h"

#include <algorithm>

namespace Engine {
namespace {
struct TimeState {
    // Totals are doubles so that small deltas still add up after hours; they narrow to float only
    // when read.
    double time = 0, unscaled = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    long frames = 0;
};
TimeState g;
}  // namespace

float Time::time() {
    return float(g.time);
}
float Time::deltaTime() {
    return g.delta;
}
float Time::unscaledTime() {
    return float(g.unscaled);
}
float Time::unscaledDeltaTime() {
    return g.unscaledDelta;
}
float Time::fixedDeltaTime() {
    return 0.02f;
}
float Time::timeScale() {
    return g.scale;
}
void Time::SetTimeScale(float scale) {
    g.scale = std::max(0.0f, scale);
}
long Time::frameCount() {
    return g.frames;
}

void Time::AdvanceFrame(float unscaledDelta) {
    g.unscaledDelta = unscaledDelta;
    // At scale 0.5 a 0.02 s frame adds 0.02 to unscaled time but 0.01 to game time.
    g.delta = unscaledDelta * g.scale;
    g.unscaled += unscaledDelta;
    g.time += g.delta;
    ++g.frames;
}

void Time::Reset() {
    g = TimeState{};
}

}  // namespace Engine
