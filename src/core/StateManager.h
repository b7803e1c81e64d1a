#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/DeferredRelease.h"
#include "core/IDisposable.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/Log.h"
#include "core/OneListener.h"
#include "core/State.h"
#include "core/TypeName.h"

namespace Game::Core {

// Switches between states of one machine. States entered by type are created once per manager and reused
// on every later visit (their marked fields are injected again on each entry); states handed over as
// instances are fresh each time. A state may switch to another from inside its own Initialize: the
// outer switch then reports the state that is current when Initialize returns.
// Replaced instances and the states dropped by Dispose are destroyed on a later frame, so a state whose
// own code triggered the switch can finish running.
template <class T>
class StateManager : public Core::Injectable, public IDisposable {
    SHELFMATCH_INJECTABLE(StateManager, Core::Injectable)
    SHELFMATCH_INJECT(protected, Core::Injector, _injector)

public:
    // Raised after a switch with the state current at its end.
    ListenerEvent<T*> CHANGE_STATE{_onChangeState};

    StateManager() { _statesMap.reserve(10); }
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // Enters the one instance of S this manager keeps, creating it on first use.
    template <class S>
    void SwitchToState() {
        static_assert(std::is_base_of_v<T, S>, "the state must be one of this machine's states");
        static_assert(std::is_default_constructible_v<S>,
                      "states switched to by type need a default constructor");
        RequireInjector();
        auto& slot = _statesMap[std::type_index(typeid(S))];
        if (!slot) slot = std::make_unique<S>();
        T* state = slot.get();
        _injector->Inject(state);
        SetCurrent(state);
    }
    // Enters a fresh instance; the manager owns it from now on.
    void SwitchToState(std::unique_ptr<T> state) {
        RequireInjector();
        T* raw = state.get();
        _injector->Inject(raw);
        if (state) _instances.push_back(std::move(state));
        SetCurrent(raw);
    }

    virtual T* Current() const { return _state; }
    // The switch itself: dispose the old state, log, initialise the new one, raise CHANGE_STATE.
    // The manager does not take ownership of a state set here.
    virtual void SetCurrent(T* state) {
        _released.ReleaseOld();
        if (_state) _state->Dispose();
        RetireInstancesExcept(state);
        _state = state;
        if (Game::Core::Log::IsLogsEnabled) {
            // One buffer for the line, so switching states (every move of a good) allocates nothing.
            static std::string line;
            line.assign("Change state ");
            if (state) line += TypeNameOf(typeid(*state));
            Game::Core::Log::Info(line);
        }
        if (!state) throw std::invalid_argument("StateManager: cannot enter an empty state");
        state->Initialize();
        _onChangeState.Invoke(_state);
    }

    // Leaves the current state and forgets every state; CHANGE_STATE listeners stay.
    void Dispose() override {
        if (_state) {
            _state->Dispose();
            _state = nullptr;
        }
        for (auto& [type, state] : _statesMap) _released.Retire(std::move(state));
        _statesMap.clear();
        RetireInstancesExcept(nullptr);
    }

private:
    void RequireInjector() const {
        if (!_injector)
            throw std::logic_error(TypeNameOf(typeid(*this)) +
                                   ": no injector was injected, cannot switch states");
    }
    void RetireInstancesExcept(T* keep) {
        for (auto it = _instances.begin(); it != _instances.end();) {
            if (it->get() != keep) {
                _released.Retire(std::move(*it));
                it = _instances.erase(it);
            } else {
                ++it;
            }
        }
    }

    OneListener<T*> _onChangeState;
    std::unordered_map<std::type_index, std::unique_ptr<T>> _statesMap;
    std::vector<std::unique_ptr<T>>
        _instances;  // owned instances: the current one, and during a nested switch its caller
    DeferredRelease<T> _released;

protected:
    T* _state = nullptr;
};

}  // namespace Game::Core
