#pragma once

// Characters handed to a function that reads them: a name, a style, a
// picture's id. The module is compiled for size, and there the compiler keeps
// std::string_view's constructors out of line: each literal given where a view
// is taken had its length counted at run time, at each of the scene builders'
// many hundreds of calls. A literal's length is known as the program is
// compiled here, and the conversions are inlined where they stand.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace plat {

class Chars {
public:
    constexpr Chars() = default;
    template <std::size_t N>
    [[gnu::always_inline]] constexpr Chars(const char (&literal)[N])
        : m_data(literal)
        , m_size(N - 1)
    { }
    // A buffer's size is not its text's length.
    template <std::size_t N> Chars(char (&)[N]) = delete;
    // A pointer's text is counted where it is taken; a template, so that a
    // literal takes the constructor above, the more specialised one.
    template <class Pointer>
    requires std::is_same_v<Pointer, const char*> Chars(Pointer text)
        : m_data(text)
        , m_size(std::char_traits<char>::length(text))
    { }
    [[gnu::always_inline]] Chars(const std::string& s)
        : m_data(s.data())
        , m_size(s.size())
    { }
    [[gnu::always_inline]] constexpr Chars(std::string_view s)
        : m_data(s.data())
        , m_size(s.size())
    { }

    [[gnu::always_inline]] constexpr operator std::string_view() const { return { m_data, m_size }; }
    [[gnu::always_inline]] std::string str() const { return std::string(m_data, m_size); }
    constexpr const char* data() const { return m_data; }
    constexpr std::size_t size() const { return m_size; }
    constexpr bool empty() const { return m_size == 0; }

private:
    const char* m_data { "" };
    std::size_t m_size { 0 };
};

} // namespace plat
