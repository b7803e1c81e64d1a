#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Game::Core {

// A void-returning delegate that compares by value, so a subscriber can unsubscribe with a freshly built
// callback: two callbacks made from the same receiver and member function are equal; a callback made from a
// lambda or functor is equal only to its own copies; one made from a plain function equals any other made
// from that function. Copying never allocates; building one from a lambda allocates once.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    // Receiver and member function; the receiver may be of a class derived from the method's class.
    template <class T, class C>
    requires std::is_base_of_v<C, T> Callback(T* receiver, void (C::*method)(Args...)) {
        BindMember<C>(static_cast<C*>(receiver), method);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T> Callback(const T* receiver, void (C::*method)(Args...) const) {
        BindMember<const C>(static_cast<const C*>(receiver), method);
    }

    Callback(void (*function)(Args...)) {
        if (!function) return;
        static_assert(sizeof(function) <= sizeof(_method));
        std::memcpy(_method, &function, sizeof(function));
        _invoke = &CallFunction;
    }

    // Any other callable (lambdas): kept in one shared box whose address is the callback's identity.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<F&, Args...>) Callback(F&& functor)
        : _box(std::make_shared<Box<std::decay_t<F>>>(std::forward<F>(functor))) {
        _invoke = &CallBox;
    }

    explicit operator bool() const { return _invoke != nullptr; }

    // Calling an empty callback is a caller error, reported as std::bad_function_call.
    void operator()(Args... args) const {
        if (!_invoke) throw std::bad_function_call();
        _invoke(*this, std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a._invoke == b._invoke && a._target == b._target && a._box == b._box &&
               std::memcmp(a._method, b._method, sizeof(a._method)) == 0;
    }
    friend bool operator==(const Callback& a, std::nullptr_t) { return !a; }

private:
    struct BoxBase {
        virtual ~BoxBase() = default;
        virtual void Call(Args... args) = 0;
    };
    template <class F>
    struct Box final : BoxBase {
        template <class G>
        explicit Box(G&& g) : f(std::forward<G>(g)) {}
        void Call(Args... args) override { f(std::forward<Args>(args)...); }
        F f;
    };

    template <class C, class M>
    void BindMember(C* receiver, M method) {
        if (!receiver || !method) return;
        static_assert(sizeof(M) <= sizeof(_method), "member function pointer too large");
        _target = const_cast<void*>(static_cast<const void*>(receiver));
        std::memcpy(_method, &method, sizeof(M));
        _invoke = &CallMember<C, M>;
    }
    template <class C, class M>
    static void CallMember(const Callback& self, Args... args) {
        M method;
        std::memcpy(&method, self._method, sizeof(M));
        (static_cast<C*>(self._target)->*method)(std::forward<Args>(args)...);
    }
    static void CallFunction(const Callback& self, Args... args) {
        void (*function)(Args...);
        std::memcpy(&function, self._method, sizeof(function));
        function(std::forward<Args>(args)...);
    }
    static void CallBox(const Callback& self, Args... args) { self._box->Call(std::forward<Args>(args)...); }

    using Invoker = void (*)(const Callback&, Args...);
    Invoker _invoke = nullptr;
    void* _target = nullptr;
    alignas(void*) unsigned char _method[2 * sizeof(void*)] = {};
    std::shared_ptr<BoxBase> _box;
};

}  // namespace Game::Core
