#pragma once
#include <exception>
#include <type_traits>

#include "core/Callback.h"
#include "core/OneListener.h"

namespace Game::Core {

// Null-safe raising of callbacks and events.
struct ActionExtensions {
    // An empty callback does nothing; otherwise it is called and a failure propagates.
    template <class... Args>
    static void SafeInvoke(const Callback<Args...>& callback, std::type_identity_t<Args>... args) {
        if (callback) callback(std::forward<Args>(args)...);
    }
    // As above with 0 to 3 arguments, but a failure is caught and handed to exceptionAction. Without a
    // handler the failure propagates unchanged rather than being lost.
    using ExceptionAction = Callback<std::exception_ptr>;
    static void SafeInvoke(const Callback<>& callback, const ExceptionAction& exceptionAction) {
        Guarded(
            exceptionAction, [&] { callback(); }, bool(callback));
    }
    template <class A0>
    static void SafeInvoke(const Callback<A0>& callback, std::type_identity_t<A0> a0,
                           const ExceptionAction& exceptionAction) {
        Guarded(
            exceptionAction, [&] { callback(std::forward<A0>(a0)); }, bool(callback));
    }
    template <class A0, class A1>
    static void SafeInvoke(const Callback<A0, A1>& callback, std::type_identity_t<A0> a0,
                           std::type_identity_t<A1> a1, const ExceptionAction& exceptionAction) {
        Guarded(
            exceptionAction, [&] { callback(std::forward<A0>(a0), std::forward<A1>(a1)); }, bool(callback));
    }
    template <class A0, class A1, class A2>
    static void SafeInvoke(const Callback<A0, A1, A2>& callback, std::type_identity_t<A0> a0,
                           std::type_identity_t<A1> a1, std::type_identity_t<A2> a2,
                           const ExceptionAction& exceptionAction) {
        Guarded(
            exceptionAction,
            [&] { callback(std::forward<A0>(a0), std::forward<A1>(a1), std::forward<A2>(a2)); },
            bool(callback));
    }
    // Events kept as listener lists are raised only when they have listeners.
    template <class... Args>
    static void SafeInvoke(OneListener<Args...>& event, std::type_identity_t<Args>... args) {
        if (event.Count() > 0) event.Invoke(std::forward<Args>(args)...);
    }

private:
    template <class F>
    static void Guarded(const ExceptionAction& exceptionAction, F&& call, bool present) {
        if (!present) return;
        try {
            call();
        } catch (...) {
            if (!exceptionAction) throw;
            exceptionAction(std::current_exception());
        }
    }
};

}  // namespace Game::Core
