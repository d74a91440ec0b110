#pragma once

// The texts the app draws, in the game master's language. Each message of the
// catalogues (content/i18n/) is a function of msg:: written at build time
// (msg/Messages.h): msg::fight::round(3) gives "Round 3", or its translation.
// English is built in, but for the monsters' descriptions (a resource read at
// the first frame); another language is a resource loaded at start, and the
// host lends the language's number, plural and list forms.

#include "platform/Callback.h"
#include "platform/Chars.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace msg {

// One value given to a message: a text, or a number.
class Arg {
public:
    Arg(std::string_view text)
        : m_text(text)
    { }
    Arg(const std::string& text)
        : m_text(text)
    { }
    template <std::size_t N>
    [[gnu::always_inline]] Arg(const char (&text)[N])
        : m_text(text)
    { }
    template <std::size_t N> Arg(char (&)[N]) = delete;
    template <class Pointer>
    requires std::is_same_v<Pointer, const char*> Arg(Pointer text)
        : m_text(text)
    { }
    template <class T>
    requires std::is_arithmetic_v<T> Arg(T number)
        : m_number(static_cast<double>(number))
        , m_is_number(true)
    { }

    Arg& named(plat::Chars name)
    {
        m_name = name;
        return *this;
    }
    std::string_view name() const { return m_name; }
    bool is_number() const { return m_is_number; }
    double number() const { return m_number; }
    std::string_view text() const { return m_text; }

private:
    plat::Chars m_name;
    plat::Chars m_text;
    double m_number { 0 };
    bool m_is_number { false };
};

// The language's forms, lent by the host (the browser's Intl); unset, the
// English forms: whole numbers as digits, "one" for exactly 1, "A, B and C".
struct Forms {
    plat::Callback<std::string(double)> number;
    plat::Callback<std::string(double)> plural;
    plat::Callback<std::string(const std::vector<std::string>&)> list;
};

// The language in use: its tag ("en", "pt-BR") and, for any language but the
// built-in English, its texts in the order of the catalogue.
const std::string& Language();
void UseForms(Forms forms);

// Takes a language resource (see the catalogue tool): true when it matches
// this build's catalogue and is now in use. Anything else leaves English in
// use, with the reason in *error.
bool LoadLanguage(std::string_view resource, std::string* error = nullptr);
// Back to the built-in English, without the held-back messages.
void UseEnglish();
// Takes the English of the messages held back from the module (the monsters'
// descriptions, a resource of the catalogue tool): true when it matches this
// build's catalogue. Until then, and otherwise, each reads "" in English.
bool LoadHeldBackEnglish(std::string_view resource, std::string* error = nullptr);

// The items as a list in the language ("Goblin, Orc and Wolf").
std::string List(const std::vector<std::string>& items);
// A number in the language's form (3.5 → "3,5" in Portuguese).
std::string Number(double value);

namespace detail {
// Written by the catalogue tool.
std::size_t Count();
// The first of the held-back messages, which stand last (Count() when none).
std::size_t HeldBackFirst();
std::string_view Fingerprint();
std::string_view English(std::size_t id);

// The message's pattern in the language in use, filled with the values.
std::string Format(std::size_t id, std::initializer_list<Arg> args = {});
} // namespace detail

} // namespace msg
