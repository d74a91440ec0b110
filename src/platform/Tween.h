#pragma once

#include "platform/Component.h"
#include "platform/PropWriter.h"

namespace plat {

// A looping UI tween: the element blinks while it is shown and the tween enabled.
class Tween : public Component {
public:
    KC_COMPONENT(Tween, Component)
    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled) { set_property(m_enabled, std::move(enabled)); }

    const char* widget_kind() const override { return "tween"; }
    void write_props(PropWriter& w) const override { w.field("tween", m_enabled); }

private:
    bool m_enabled { true };
};

} // namespace plat
