#pragma once

#include "platform/Component.h"
#include "platform/PropWriter.h"
#include "platform/Wired.h"

#include <string>
#include <vector>

namespace plat {

// A dropdown of text options with the index of the selected one. Setting the
// value from code clamps it to the options and does not raise the change event;
// a user's pick of another option does.
class Dropdown : public Component {
public:
    KC_COMPONENT(Dropdown, Component)
    explicit Dropdown(std::vector<std::string> options)
        : m_options(std::move(options))
    { }

    const std::vector<std::string>& options() const { return m_options; }
    int value() const { return m_value; }
    void set_value(int index) { set_property(m_value, clamp(index)); }

    void on_change(Callback<void(int)> wired) { m_wired.add(std::move(wired)); }

    void user_choose(int index)
    {
        if (index < 0 || index >= static_cast<int>(m_options.size()) || index == m_value)
            return;
        m_value = index;
        mark_dirty();
        m_wired.run(m_value);
    }

    const char* widget_kind() const override { return "dropdown"; }
    void write_props(PropWriter& w) const override
    {
        w.field("options", m_options);
        w.field("value", m_value);
    }

private:
    int clamp(int index) const
    {
        if (m_options.empty() || index < 0)
            return 0;
        int last = static_cast<int>(m_options.size()) - 1;
        return index > last ? last : index;
    }

    std::vector<std::string> m_options;
    int m_value { 0 };
    Wired<int> m_wired;
};

} // namespace plat
