#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebPlatform.h"

#include <emscripten.h>

#include <utility>

#include "engine/platform/Prefs.h"

namespace Engine::Web {
namespace {
struct Loop {
    std::function<bool()> frame;
    std::function<int()> finished;
};
Loop& TheLoop() {
    static Loop loop;
    return loop;
}
void Tick(void*) {
    Loop& loop = TheLoop();
    if (loop.frame()) return;
    emscripten_cancel_main_loop();
    int code = loop.finished ? loop.finished() : 0;
    // The runtime is never torn down in a page, so the flush its systems do on destruction happens here.
    if (Prefs::isOpen()) Prefs::Save();
    RequestStorageSync();
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        code);
}
}  // namespace

void RunLoop(std::function<bool()> frame, std::function<int()> finished) {
    TheLoop() = {std::move(frame), std::move(finished)};
    // 0 fps: paced by requestAnimationFrame. Simulating an infinite loop leaves main's stack in place.
    emscripten_set_main_loop_arg(Tick, nullptr, 0, 1);
    __builtin_unreachable();
}

void RequestStorageSync() {
    // The page's script (web/storage.js) owns the IndexedDB mount and the copy.
    EM_ASM({
        if (Module.syncStorage) Module.syncStorage();
    });
}

}  // namespace Engine::Web

// Called by the page when it is hidden or closed: the loop stops in hidden tabs, so pending preferences
// are flushed here and the folder copied to storage before the browser may drop the page.
extern "C" EMSCRIPTEN_KEEPALIVE void shelfmatch_flush_storage() {
    if (Engine::Prefs::isOpen()) Engine::Prefs::Save();
    Engine::Web::RequestStorageSync();
}
#endif
