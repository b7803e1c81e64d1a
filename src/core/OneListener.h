#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/Callback.h"

namespace Game::Core {

// An ordered callback list that listeners may change while it is being invoked. Removing only vacates a
// slot so the walk by index stays valid; vacated slots are deleted after an invocation, and only when
// there are some. A listener added during an invocation is first called by the next one; a listener
// removed before its turn is not called; RemoveAll ends the invocation. Outside an invocation a removal
// deletes its slot at once. Entries compare by value
// (see Callback), so unsubscribing with a freshly built callback works.
template <class T>
class BaseOneListener {
public:
    BaseOneListener() = default;
    BaseOneListener(const BaseOneListener&) = delete;
    BaseOneListener& operator=(const BaseOneListener&) = delete;

    // An empty callback is never stored: it would match vacated slots.
    void Add(const T& listener) {
        if (!listener) return;
        for (auto& slot : _list) {
            if (slot == listener) {
                if (_count == 1) return;
                slot = T{};  // re-adding moves the listener to the end of the call order
                _list.push_back(listener);
                if (_invoking == 0) std::erase_if(_list, [](const T& s) { return !s; });
                return;
            }
        }
        _list.push_back(listener);
        ++_count;
    }
    void Remove(const T& listener) {
        if (!listener) return;
        for (size_t i = 0; i < _list.size(); ++i) {
            if (_list[i] == listener) {
                // Outside an invocation nothing walks the list: the slot goes at once. A list that is
                // seldom invoked would otherwise keep every vacated slot (one per add and remove).
                if (_invoking == 0)
                    _list.erase(_list.begin() + std::ptrdiff_t(i));
                else
                    _list[i] = T{};
                --_count;
                return;
            }
        }
    }
    void RemoveAll() {
        _list.clear();
        _count = 0;
    }
    bool Contains(const T& listener) const {
        if (!listener) return false;
        for (auto& slot : _list)
            if (slot == listener) return true;
        return false;
    }
    int Count() const { return _count; }

    // Walks the stored entries, vacated (empty) slots included.
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }
    // Stored slots, vacated ones included.
    size_t SlotCount() const { return _list.size(); }

protected:
    template <class... A>
    void InvokeAll(A&&... args) {
        if (_count == 0) return;
        // Vacated slots are deleted when the outermost invocation ends (a listener may invoke the list
        // again, and the outer walk must keep its indices); after a listener throws, at the next one.
        struct Depth {
            int& invoking;
            explicit Depth(int& i) : invoking(++i) {}
            ~Depth() { --invoking; }
        } depth(_invoking);
        const size_t startLength = _list.size();
        for (size_t i = 0; i < startLength && i < _list.size(); ++i) {
            if (!_list[i]) continue;
            // A copy: the listener may remove itself (destroying its slot's functor) or grow the list.
            const T listener = _list[i];
            listener(args...);
        }
        if (_invoking == 1 && size_t(_count) != _list.size())
            std::erase_if(_list, [](const T& slot) { return !slot; });
    }

    std::vector<T> _list;
    int _count = 0;
    int _invoking = 0;
};

// OneListener<> holds parameterless callbacks; OneListener<T1, ..., T4> callbacks of up to four arguments.
template <class... Args>
class OneListener : public BaseOneListener<Callback<Args...>> {
    static_assert(sizeof...(Args) <= 4, "listener lists take up to four arguments");

public:
    void Invoke(Args... args) { this->InvokeAll(args...); }
};

// The public face of a listener list: subscribing and unsubscribing, as an event offers, and reading.
template <class... Args>
class ListenerEvent {
public:
    explicit ListenerEvent(OneListener<Args...>& list) : _list(list) {}
    ListenerEvent(const ListenerEvent&) = delete;
    ListenerEvent& operator=(const ListenerEvent&) = delete;

    void Add(const Callback<Args...>& listener) { _list.Add(listener); }
    void Remove(const Callback<Args...>& listener) { _list.Remove(listener); }
    ListenerEvent& operator+=(const Callback<Args...>& listener) {
        _list.Add(listener);
        return *this;
    }
    ListenerEvent& operator-=(const Callback<Args...>& listener) {
        _list.Remove(listener);
        return *this;
    }
    // Read-only look at the list, so tests can see that a finished owner left nothing subscribed.
    int Count() const { return _list.Count(); }
    bool Contains(const Callback<Args...>& listener) const { return _list.Contains(listener); }

private:
    OneListener<Args...>& _list;
};

}  // namespace Game::Core
