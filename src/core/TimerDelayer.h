#pragma once
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Callback.h"

namespace Game::Core {

// A queue of delayed callbacks on the engine's game clock, ticked by its owner (from one of its own TICK
// listeners). An item is due once the clock is strictly past its time, so a zero delay fires on a later
// frame, never in the frame that queued it.
class TimerDelayer {
public:
    class IDelayItem {
    public:
        virtual ~IDelayItem() = default;
        virtual float ActionTime() const = 0;
        virtual void SafeInvoke() = 0;
        // Whether a fired item can be emptied and kept for a later one of its type.
        virtual bool Reusable() const = 0;
        virtual void Clear() = 0;
    };

    // One item type serves every arity: the arguments are kept with the callback until it fires.
    template <class... Args>
    class DelayItem final : public IDelayItem {
    public:
        DelayItem(float actionTime, Callback<Args...> action, std::decay_t<Args>... args)
            : _actionTime(actionTime), _action(std::move(action)), _args(std::move(args)...) {}
        float ActionTime() const override { return _actionTime; }
        void SafeInvoke() override {
            if (_action) std::apply([this](auto&... a) { _action(a...); }, _args);
        }
        bool Reusable() const override {
            return std::is_default_constructible_v<std::tuple<std::decay_t<Args>...>>;
        }
        void Clear() override {
            _action = Callback<Args...>();
            if constexpr (std::is_default_constructible_v<std::tuple<std::decay_t<Args>...>>) _args = {};
        }
        void Set(float actionTime, Callback<Args...> action, std::decay_t<Args>... args) {
            _actionTime = actionTime;
            _action = std::move(action);
            _args = std::tuple<std::decay_t<Args>...>(std::move(args)...);
        }

    private:
        float _actionTime;
        Callback<Args...> _action;
        std::tuple<std::decay_t<Args>...> _args;
    };

    TimerDelayer() { _spare.reserve(kSpare); }
    TimerDelayer(const TimerDelayer&) = delete;
    TimerDelayer& operator=(const TimerDelayer&) = delete;

    void DelayAction(float delay, Callback<> action) { Queue<>(delay, std::move(action)); }
    template <class T>
    void DelayAction(float delay, Callback<T> action, std::type_identity_t<T> value) {
        Queue<T>(delay, std::move(action), std::move(value));
    }
    template <class T0, class T1>
    void DelayAction(float delay, Callback<T0, T1> action, std::type_identity_t<T0> value0,
                     std::type_identity_t<T1> value1) {
        Queue<T0, T1>(delay, std::move(action), std::move(value0), std::move(value1));
    }
    template <class T0, class T1, class T2>
    void DelayAction(float delay, Callback<T0, T1, T2> action, std::type_identity_t<T0> value0,
                     std::type_identity_t<T1> value1, std::type_identity_t<T2> value2) {
        Queue<T0, T1, T2>(delay, std::move(action), std::move(value0), std::move(value1), std::move(value2));
    }

    // Fires every item that is due, in queue order; returns whether items remain. An item is removed
    // before it fires, so a failing callback is not retried; the items after it wait for the next Tick.
    bool Tick();
    void Reset() { _items.clear(); }
    void Dispose() { Reset(); }

    size_t PendingCount() const { return _items.size(); }

private:
    // Fired items are emptied and kept (a few per delayer), so a queue that keeps scheduling the same
    // kinds of step, like the goods module's moves, allocates nothing in steady play.
    template <class... Args, class... Values>
    void Queue(float delay, Callback<Args...> action, Values&&... values) {
        using Item = DelayItem<Args...>;
        for (size_t i = _spare.size(); i-- > 0;)
            if (auto* item = dynamic_cast<Item*>(_spare[i].get())) {
                item->Set(Now() + delay, std::move(action), std::forward<Values>(values)...);
                _items.push_back(std::move(_spare[i]));
                _spare.erase(_spare.begin() + std::ptrdiff_t(i));
                return;
            }
        _items.push_back(
            std::make_unique<Item>(Now() + delay, std::move(action), std::forward<Values>(values)...));
    }
    void Recycle(std::unique_ptr<IDelayItem> item);
    static float Now();
    static constexpr size_t kSpare = 8;

    std::vector<std::unique_ptr<IDelayItem>> _items;
    std::vector<std::unique_ptr<IDelayItem>> _spare;
};

}  // namespace Game::Core
