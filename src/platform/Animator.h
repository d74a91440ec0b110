#pragma once

#include "platform/Component.h"
#include "platform/PropWriter.h"

#include <string>

namespace plat {

// A sprite animator: plays the animation its controller names (a CSS motion in
// the browser). play_default() restarts that animation from its beginning.
class Animator : public Component {
public:
    KC_COMPONENT(Animator, Component)
    Animator() = default;
    explicit Animator(std::string controller)
        : m_controller(std::move(controller))
    { }

    const std::string& controller() const { return m_controller; }
    void set_controller(std::string controller) { set_property(m_controller, std::move(controller)); }

    void play_default()
    {
        ++m_plays;
        mark_dirty();
    }
    int plays() const { return m_plays; }

    const char* widget_kind() const override { return "animator"; }
    void write_props(PropWriter& w) const override
    {
        w.field("anim", m_controller);
        w.field("plays", m_plays);
    }

private:
    std::string m_controller;
    int m_plays { 0 };
};

} // namespace plat
