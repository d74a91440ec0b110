/*
 * Runs a button's click and writes its state for the renderer.
 */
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
    // Copied before any handler runs, so a listener that changes the list cannot invalidate the
    // loop below.
    auto listeners = m_listeners;
    m_wired.run();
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
