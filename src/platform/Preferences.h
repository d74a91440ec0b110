#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The persistent preference store of integer and float keys, and of texts (a
// saved fight, the table's heroes). A key that is absent, or whose stored value
// is broken, reads as the given default or as nothing.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual int get_int(std::string_view key, int fallback) = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual float get_float(std::string_view key, float fallback) = 0;
    virtual void set_float(std::string_view key, float value) = 0;
    virtual std::optional<std::string> get_text(std::string_view key) = 0;
    // False when storage refused the text (full, or unavailable); it is then
    // kept for this session only.
    virtual bool set_text(std::string_view key, std::string_view value) = 0;
    virtual void remove(std::string_view key) = 0;
};

} // namespace plat
