#pragma once

#include <string_view>

namespace plat {

// The persistent preference store of integer and float keys. A key that is
// absent, or whose stored value is broken, reads as the given default.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual int get_int(std::string_view key, int fallback) = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual float get_float(std::string_view key, float fallback) = 0;
    virtual void set_float(std::string_view key, float value) = 0;
};

} // namespace plat
