#pragma once
#include <string>
#include "engine/Fwd.h"

namespace Engine {

// Measurement hooks for scripts/bench-compare.sh, off unless SHELFMATCH_PROBE is set. The floor programs
// in bench/reference/ print the same lines at the same points, so both sides are timed alike:
//   "probe interactive"            after the first presented (and finished) frame of the scene named by
//                                  SHELFMATCH_PROBE (the Start screen: the first frame a player can tap);
//   "probe frame-ms N MEDIAN"      at exit: the median cost of drawing, presenting and finishing a frame,
//                                  over the N frames drawn in the scene named by SHELFMATCH_PROBE_PLAY.
// SHELFMATCH_DUMP_FRAME=PATH writes the geometry of the first such play frame with at least
// SHELFMATCH_DUMP_MIN_ITEMS visible renderers (default 100), after SHELFMATCH_DUMP_SKIP_FRAMES play frames
// (default 0; the bench skips the loading overlay, so the floor draws a frame of steady play), for the
// instanced-draw floor.
namespace FrameProbe {
bool Enabled();
void BeginRender();               // the renderer's first step of a frame
void AfterPresent(Scene& scene);  // the frame is on screen
// True once, for the frame to dump; the 3D renderer then writes DumpPath() and the UI renderer, in the
// same frame, DumpPath() + ".hud" (after TakeHudDump() says so).
bool WantDump(const Scene& scene, size_t visibleItems);
const std::string& DumpPath();
bool TakeHudDump();
}  // namespace FrameProbe

}  // namespace Engine
