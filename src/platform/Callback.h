#pragma once

// A callable kept for later: a wired control's handler, a task's body. What
// std::function does, but moved, never copied, and without a vtable: every
// lambda the scene wires becomes a holder of its own, and std::function's
// would each bring a vtable, a copy function and a type name into the module.
// Two plain function pointers do the work instead. An empty one does nothing
// when called (and gives a default value), where std::function would throw.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace plat {

template <class Signature> class Callback;

template <class R, class... Args> class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) { }

    template <class F,
        class = std::enable_if_t<
            !std::is_same_v<std::decay_t<F>,
                Callback> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Callback(F&& f)
    {
        using Held = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Held> || std::is_constructible_v<bool, const Held&>) {
            // A null function pointer, or an empty std::function, is no handler.
            if (!static_cast<bool>(f))
                return;
        }
        m_target = new Held(std::forward<F>(f));
        m_call = [](void* target, Args... args) -> R {
            return (*static_cast<Held*>(target))(std::forward<Args>(args)...);
        };
        m_drop = [](void* target) { delete static_cast<Held*>(target); };
    }

    Callback(Callback&& other) noexcept
        : m_target(std::exchange(other.m_target, nullptr))
        , m_call(std::exchange(other.m_call, nullptr))
        , m_drop(std::exchange(other.m_drop, nullptr))
    { }
    Callback& operator=(Callback&& other) noexcept
    {
        Callback(std::move(other)).swap(*this);
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback()
    {
        if (m_drop)
            m_drop(m_target);
    }

    explicit operator bool() const { return m_call != nullptr; }

    R operator()(Args... args) const
    {
        if (m_call)
            return m_call(m_target, std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>)
            return R {};
    }

    void swap(Callback& other) noexcept
    {
        std::swap(m_target, other.m_target);
        std::swap(m_call, other.m_call);
        std::swap(m_drop, other.m_drop);
    }

private:
    void* m_target { nullptr };
    R (*m_call)(void*, Args...) { nullptr };
    void (*m_drop)(void*) { nullptr };
};

} // namespace plat
