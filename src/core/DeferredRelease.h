#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/Time.h"

namespace Game::Core {

// Keeps objects that were replaced (states, modules, screens) alive until a later frame. A replaced object
// is often still on the call stack: a state's own listener switches to the next state, a module's
// callback ends the level. Destroying such an object at once would pull the frame out from under it.
template <class T>
class DeferredRelease {
public:
    void Retire(std::unique_ptr<T> object) {
        if (object) _retired.push_back({std::move(object), Engine::Time::frameCount()});
    }
    // Destroys what was retired in earlier frames.
    void ReleaseOld() {
        const long frame = Engine::Time::frameCount();
        std::erase_if(_retired, [frame](const Entry& e) { return e.frame < frame; });
    }
    void ReleaseAll() { _retired.clear(); }
    size_t Count() const { return _retired.size(); }

private:
    struct Entry {
        std::unique_ptr<T> object;
        long frame;
    };
    std::vector<Entry> _retired;
};

}  // namespace Game::Core
