#pragma once

#include "platform/Chars.h"
#include "platform/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Writes one element's properties as a JSON object for the renderer. Widgets call
// it from Component::write_props; the scene wraps the objects into one batch.
class PropWriter {
public:
    explicit PropWriter(std::string& out);

    void field(Chars key, std::string_view value);
    void field(Chars key, const char* value) { field(key, std::string_view(value)); }
    void field(Chars key, int value);
    void field(Chars key, float value);
    void field(Chars key, bool value);
    void field(Chars key, const Color& value);
    void field(Chars key, const std::vector<std::string>& values);
    void field(Chars key, const std::vector<int>& values);

    // Appends s as a quoted JSON string, escaping everything JSON requires.
    static void append_quoted(std::string& out, std::string_view s);

private:
    void key(std::string_view k);
    std::string& m_out;
};

} // namespace plat
