#pragma once

#include <array>
#include <cstring>

namespace plat {

namespace detail {
template <class> struct MemberOf;
template <class C> struct MemberOf<void (C::*)()> {
    using type = C;
};
} // namespace detail

// A run-time click listener: a controller and one of its operations without
// arguments. Two listeners are equal when they name the same operation of the
// same controller, which is what removing a listener compares.
class Listener {
public:
    template <auto Method> static Listener of(typename detail::MemberOf<decltype(Method)>::type* target)
    {
        using T = typename detail::MemberOf<decltype(Method)>::type;
        Listener l;
        l.m_target = target;
        l.m_call = [](void* p) { (static_cast<T*>(p)->*Method)(); };
        auto method = Method;
        static_assert(sizeof(method) <= sizeof(l.m_key), "Listener::of: member pointer larger than expected");
        std::memcpy(l.m_key.data(), &method, sizeof(method));
        return l;
    }

    void operator()() const { m_call(m_target); }

    friend bool operator==(const Listener& a, const Listener& b)
    {
        return a.m_target == b.m_target && a.m_call == b.m_call && a.m_key == b.m_key;
    }

private:
    Listener() = default;
    void* m_target { nullptr };
    void (*m_call)(void*) { nullptr };
    std::array<unsigned char, 2 * sizeof(void*)> m_key {};
};

} // namespace plat
