#include "platform/Button.h"

#include "platform/PropWriter.h"

#include <algorithm>

namespace plat {

void Button::remove_listener(const Listener& listener)
{
    std::erase(m_listeners, listener);
}

void Button::click()
{
    if (!m_clickable)
        return;
    auto listeners = m_listeners;
    // Each handler lives apart from the list, so one added meanwhile leaves the
    // one running where it is.
    for (std::size_t i = 0, n = m_wired.size(); i < n; ++i)
        m_wired[i]();
    for (auto& l : listeners)
        l();
}

void Button::set_clickable(bool clickable)
{
    set_property(m_clickable, clickable);
}

void Button::write_props(PropWriter& w) const
{
    w.field("clickable", m_clickable);
    if (m_role == Role::TapArea)
        w.field("area", true);
}

} // namespace plat
