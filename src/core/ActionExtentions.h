#pragma once
#include <exception>
#include <type_traits>

#include "core/Callback.h"
#include "core/OneListener.h"

// Null-safe raising of callbacks and events.
struct ActionExtentions {
    // An empty callback does nothing; otherwise it is called and a failure propagates.
    template <class... Args>
    static void SafeInvoke(const Callback<Args...>& callback, std::type_identity_t<Args>... args) {
        if (callback) callback(std::forward<Args>(args)...);
    }
    // As above, but a failure is caught and handed to exceptionAction. Without a handler the failure
    // propagates unchanged rather than being lost.
    template <class... Args>
        requires(sizeof...(Args) <= 3)
    static void SafeInvoke(const Callback<Args...>& callback, std::type_identity_t<Args>... args,
                           const Callback<std::exception_ptr>& exceptionAction) {
        if (!callback) return;
        try {
            callback(std::forward<Args>(args)...);
        } catch (...) {
            if (!exceptionAction) throw;
            exceptionAction(std::current_exception());
        }
    }
    // Events kept as listener lists are raised only when they have listeners.
    template <class... Args>
    static void SafeInvoke(OneListener<Args...>& event, std::type_identity_t<Args>... args) {
        if (event.Count() > 0) event.Invoke(std::forward<Args>(args)...);
    }
};
