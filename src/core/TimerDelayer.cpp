/*
 * Fires due items and keeps up to kSpare emptied ones for Queue to refill.
 */
#include "core/TimerDelayer.h"

#include "engine/platform/Time.h"

namespace Game::Core {

float TimerDelayer::Now() {
    return Engine::Time::time();
}

bool TimerDelayer::Tick() {
    size_t i = 0;
    while (i < _items.size()) {
        if (Now() > _items[i]->ActionTime()) {
            // The item leaves the list before its callback runs, since that callback may queue
            // items or call Reset. After the erase, i already points at the next item.
            std::unique_ptr<IDelayItem> item = std::move(_items[i]);
            _items.erase(_items.begin() + i);
            item->SafeInvoke();
            Recycle(std::move(item));
        } else {
            ++i;
        }
    }
    return !_items.empty();
}

void TimerDelayer::Recycle(std::unique_ptr<IDelayItem> item) {
    if (!item->Reusable() || _spare.size() >= kSpare) return;
    item->Clear();
    _spare.push_back(std::move(item));
}

}  // namespace Game::Core
