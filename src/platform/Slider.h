#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/PropWriter.h"
#include "platform/Wired.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

// A slider with a float value in [min, max] and a coloured fill. Setting the value
// from code does not raise the change event; only a user's move does, so that a
// controller can restore a stored value without running its own handlers.
// A display-only slider (a gauge, such as a life bar) takes no user moves at all:
// the host draws it as a meter.
class Slider : public Component {
public:
    KC_COMPONENT(Slider, Component)
    enum class Input { User, DisplayOnly };

    Slider(float min, float max, float value, bool whole_numbers = false)
        : m_min(min)
        , m_max(max)
        , m_whole(whole_numbers)
    {
        m_value = clamp(value);
    }

    float value() const { return m_value; }
    float min() const { return m_min; }
    float max() const { return m_max; }
    void set_value(float value) { set_property(m_value, clamp(value)); }

    const Color& fill() const { return m_fill; }
    void set_fill(const Color& fill) { set_property(m_fill, std::move(fill)); }

    void on_change(Callback<void(float)> wired) { m_wired.add(std::move(wired)); }

    Input input() const { return m_input; }
    void set_input(Input input) { set_property(m_input, std::move(input)); }

    // A move by the user: the value is clamped to the range, then the event runs.
    void user_set_value(float value)
    {
        if (m_input == Input::DisplayOnly || !std::isfinite(value))
            return;
        float v = clamp(value);
        if (v == m_value)
            return;
        m_value = v;
        mark_dirty();
        m_wired.run(m_value);
    }

    const char* widget_kind() const override { return "slider"; }
    void write_props(PropWriter& w) const override
    {
        w.field("value", m_value);
        w.field("min", m_min);
        w.field("max", m_max);
        w.field("whole", m_whole);
        w.field("fill", m_fill);
        if (m_input == Input::DisplayOnly)
            w.field("display", true);
    }

private:
    float clamp(float v) const
    {
        if (!std::isfinite(v))
            v = m_min;
        v = std::clamp(v, m_min, m_max);
        return m_whole ? std::round(v) : v;
    }

    float m_min;
    float m_max;
    bool m_whole;
    Input m_input { Input::User };
    float m_value { 0 };
    Color m_fill { Color::white() };
    Wired<float> m_wired;
};

} // namespace plat
