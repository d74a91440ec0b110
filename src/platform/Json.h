#pragma once

#include "platform/Chars.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A small JSON value for the app's stored records and messages: read from a
// text (RFC 8259, strict, UTF-8 checked) and written back in one line. An
// object keeps one member per key, in byte order of the keys, so that what is
// written is the same whichever order the members were set in. Reading never
// throws: a broken text, one nested deeper than kMaxDepth or a number out of
// range gives nothing.
class Json {
public:
    enum class Type : unsigned char { Null, Boolean, Number, String, Array, Object };
    static constexpr int kMaxDepth = 64;

    Json() = default;
    Json(std::nullptr_t) { }
    Json(bool value);
    Json(int value);
    Json(long long value);
    Json(double value);
    Json(const char* text);
    Json(std::string text);
    static Json Array();
    static Json Object();

    static std::optional<Json> Parse(std::string_view text);
    // One line, no spaces; bytes that are not UTF-8 are written as U+FFFD.
    std::string Dump() const;

    Type type() const { return m_type; }
    bool is_null() const { return m_type == Type::Null; }
    bool is_bool() const { return m_type == Type::Boolean; }
    bool is_number() const { return m_type == Type::Number; }
    // A number written without a fraction or an exponent, within 64 bits
    // (one past 63 bits reads as the largest, and is written back as it was).
    bool is_integer() const { return m_type == Type::Number && m_integer; }
    bool is_string() const { return m_type == Type::String; }
    bool is_array() const { return m_type == Type::Array; }
    bool is_object() const { return m_type == Type::Object; }

    // The value as asked, or false, 0 and "" when it is of another type.
    bool as_bool() const { return m_type == Type::Boolean && m_bool; }
    long long as_integer() const { return is_integer() ? m_int : 0; }
    double as_number() const { return is_number() ? m_num : 0; }
    const std::string& as_string() const;

    // An array's items, or an object's values (in the order of keys()).
    const std::vector<Json>& items() const { return m_items; }
    const std::vector<std::string>& keys() const { return m_keys; }
    std::size_t size() const { return m_items.size(); }
    // The item at the index, or a null past the end or for what is no array.
    const Json& operator[](std::size_t index) const;
    // The member's value, or nullptr when it is absent or this is no object.
    const Json* find(Chars key) const;
    // The member's value, or a null.
    const Json& operator[](Chars key) const;

    // A null turns into an array, or into an object, on its first item.
    Json& push(Json value);
    // Sets the member, replacing one of the same key.
    Json& set(Chars key, Json value);

private:
    friend class JsonParser;
    Type m_type = Type::Null;
    bool m_bool = false;
    bool m_integer = false;
    long long m_int = 0;
    double m_num = 0;
    std::string m_text; // a string's, or the digits of a whole number past 63 bits
    std::vector<std::string> m_keys; // an object's, sorted, one per member
    std::vector<Json> m_items;

    void dump_to(std::string& out) const;
};

// The text as a JSON string, quotes included, escaped as Json::Dump does.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace plat
