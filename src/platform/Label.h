#pragma once

#include "platform/Component.h"
#include "platform/PropWriter.h"

#include <string>

namespace plat {

// A text label. It holds rich text exactly as set; the host formats only the
// colour, size and line-break tags and shows every other character as text.
class Label : public Component {
public:
    KC_COMPONENT(Label, Component)
    Label() = default;
    explicit Label(std::string text)
        : m_text(std::move(text))
    { }

    const std::string& text() const { return m_text; }
    void set_text(std::string text) { set_property(m_text, std::move(text)); }

    const char* widget_kind() const override { return "label"; }
    void write_props(PropWriter& w) const override { w.field("text", m_text); }

private:
    std::string m_text;
};

} // namespace plat
