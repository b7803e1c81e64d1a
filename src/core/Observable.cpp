/*
 * Keeps observers in a vector walked by index while _count tracks the live ones. A size that
 * differs from _count means vacated slots, which SetChanged then deletes.
 */
#include "core/Observable.h"

#include <algorithm>

namespace Game::Core {

void Observable::SetChanged() {
    _isChanged = true;
    if (_count == 0) return;
    const size_t startLength = _observers.size();
    // Fixing startLength leaves observers appended during the walk for the next round; the second
    // test ends the walk if Clear empties the vector.
    for (size_t i = 0; i < startLength && i < _observers.size(); ++i)
        if (IObserver* observer = _observers[i]) observer->OnObjectChanged(this);
    if (size_t(_count) != _observers.size()) std::erase(_observers, nullptr);
}

void Observable::AddObserver(IObserver* observer) {
    if (!observer) return;
    auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it != _observers.end()) {
        // A sole live observer is already last, so moving it would only leave a vacated slot.
        if (_count == 1) return;
        *it = nullptr;  // re-adding moves the observer to the end of the order
        _observers.push_back(observer);
        return;
    }
    _observers.push_back(observer);
    ++_count;
    OnObserversChanged(_count);
}

void Observable::RemoveObserver(IObserver* observer) {
    if (!observer) return;
    auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it == _observers.end()) return;
    *it = nullptr;
    --_count;
    OnObserversChanged(_count);
}

void Observable::Clear() {
    _observers.clear();
    _count = 0;
    OnObserversChanged(0);
}

}  // namespace Game::Core
