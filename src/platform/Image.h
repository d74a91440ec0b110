#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/PropWriter.h"

#include <string>

namespace plat {

// An image: a sprite (a picture id, res/pics/<id>.svg, drawn in the tint colour),
// and a backdrop that can be switched off while the element stays shown.
class Image : public Component {
public:
    KC_COMPONENT(Image, Component)
    Image() = default;
    explicit Image(std::string sprite, Color tint = Color::white())
        : m_sprite(std::move(sprite))
        , m_tint(tint)
    { }

    const std::string& sprite() const { return m_sprite; }
    void set_sprite(std::string sprite) { set_property(m_sprite, std::move(sprite)); }

    const Color& tint() const { return m_tint; }
    void set_tint(const Color& tint) { set_property(m_tint, std::move(tint)); }

    bool backdrop() const { return m_backdrop; }
    void set_backdrop(bool on) { set_property(m_backdrop, std::move(on)); }

    const char* widget_kind() const override { return "image"; }
    void write_props(PropWriter& w) const override
    {
        w.field("sprite", m_sprite);
        w.field("tint", m_tint);
        w.field("backdrop", m_backdrop);
    }

private:
    std::string m_sprite;
    Color m_tint { Color::white() };
    bool m_backdrop { true };
};

} // namespace plat
