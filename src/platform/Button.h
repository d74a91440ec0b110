#pragma once

#include "platform/Component.h"
#include "platform/Listener.h"
#include "platform/Wired.h"

#include <vector>

namespace plat {

// A button and its click event. Scene-wired listeners are set when the scene is
// built and stay; run-time listeners are added and removed by the system.
// A click runs the scene-wired listeners, then the run-time ones in the order
// they were added. A listener may add or remove listeners, itself included:
// the change applies from the next click.
class Button : public Component {
public:
    KC_COMPONENT(Button, Component)
    // --- Click event ---
    void on_click(Callback<void()> wired) { m_wired.add(std::move(wired)); }
    // Appends; the same pair may be present more than once.
    void add_listener(const Listener& listener) { m_listeners.push_back(listener); }
    // Removes every copy of the pair.
    void remove_listener(const Listener& listener);
    // Removes every run-time listener; the scene-wired ones stay.
    void remove_all_listeners() { m_listeners.clear(); }
    const std::vector<Listener>& listeners() const { return m_listeners; }

    // Runs the listeners when the button is clickable.
    void click();

    // --- State ---
    bool clickable() const { return m_clickable; }
    void set_clickable(bool clickable);
    // A tap area: a region that takes taps on itself (an empty board clears the
    // selection) but is no control of its own; the keyboard reaches the same
    // operation through a real button.
    enum class Role { Control, TapArea };
    Role role() const { return m_role; }
    void set_role(Role role)
    {
        m_role = role;
        mark_dirty();
    }

    const char* widget_kind() const override { return "button"; }
    void write_props(PropWriter&) const override;

private:
    bool m_clickable { true };
    Role m_role { Role::Control };
    Wired<> m_wired;
    std::vector<Listener> m_listeners;
};

} // namespace plat
