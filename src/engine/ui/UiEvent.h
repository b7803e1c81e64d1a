#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace Engine {

// A widget's multicast callback (a button's click, a toggle's value change). Listeners added as
// (receiver, member function) are removed by the same pair; a lambda is removed by the id AddListener
// returned. Listeners added or removed while the event runs take effect from the next invocation.
template <class... Args>
class UiEvent {
public:
    using Id = unsigned;

    Id AddListener(std::function<void(Args...)> fn) { return Add(nullptr, {}, std::move(fn)); }
    template <class R>
    Id AddListener(R* receiver, void (R::*method)(Args...)) {
        return Add(receiver, Key(method), [receiver, method](Args... a) { (receiver->*method)(a...); });
    }
    void RemoveListener(Id id) {
        for (auto& e : _entries)
            if (e.id == id) e.alive = false;
        Compact();
    }
    template <class R>
    void RemoveListener(R* receiver, void (R::*method)(Args...)) {
        auto k = Key(method);
        for (auto& e : _entries)
            if (e.receiver == receiver && e.method == k) e.alive = false;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e.alive = false;
        Compact();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& e : _entries) n += e.alive;
        return n;
    }
    void Invoke(Args... args) {
        ++_depth;
        const size_t n = _entries.size();
        try {
            for (size_t i = 0; i < n; ++i)
                if (_entries[i].alive) _entries[i].fn(args...);
        } catch (...) {
            --_depth;
            Compact();
            throw;
        }
        --_depth;
        Compact();
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Id id;
        const void* receiver;
        MethodKey method;
        std::function<void(Args...)> fn;
        bool alive;
    };
    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    Id Add(const void* receiver, MethodKey key, std::function<void(Args...)> fn) {
        _entries.push_back(Entry{++_nextId, receiver, key, std::move(fn), true});
        return _nextId;
    }
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> _entries;
    Id _nextId = 0;
    int _depth = 0;
};

}  // namespace Engine
