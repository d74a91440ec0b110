#pragma once

// Type-checked reads from JSON that may hold anything: a wrong type reads as
// absent, so odd data never throws half-way through a build.

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace builder::detail {

using Json = nlohmann::json;

inline const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

inline std::optional<double> number_of(const Json& value)
{
    if (!value.is_number())
        return std::nullopt;
    double v = value.get<double>();
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// A JSON number that is a whole value within int range (3 and 3.0 both count).
inline std::optional<int> integer_of(const Json& value)
{
    auto v = number_of(value);
    if (!v || *v != std::floor(*v) || *v < std::numeric_limits<int>::min()
        || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

inline std::optional<int> integer_at(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    return v ? integer_of(*v) : std::nullopt;
}

inline std::optional<double> number_at(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    return v ? number_of(*v) : std::nullopt;
}

inline std::string text_at(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

inline const Json& array_at(const Json& object, const char* key)
{
    static const Json empty = Json::array();
    const Json* v = member(object, key);
    return v && v->is_array() ? *v : empty;
}

} // namespace builder::detail
