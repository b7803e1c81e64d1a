#pragma once
#include <functional>

// The browser build's platform pieces (compiled only under emscripten): the browser owns the frame loop,
// and files under the data folder live in memory until they are copied to the page's IndexedDB.
namespace Engine::Web {

// Hands the loop to the browser: `frame` runs once per animation frame until it returns false, then
// `finished` runs once; its exit code goes to the page after the preferences are flushed and copied
// to storage. Never returns to the caller; the caller's locals stay alive.
[[noreturn]] void RunLoop(std::function<bool()> frame, std::function<int()> finished);

// Copies the data folder to browser storage soon (coalesced; at most one copy in flight).
void RequestStorageSync();

}  // namespace Engine::Web
