#pragma once

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/PropWriter.h"

#include <string>
#include <utility>

namespace plat {

// A motion that the element plays once, from its beginning, each time it is
// shown and each time play() starts it again, over the seconds given (in the
// browser, the CSS animation of the class motion-<name>). The host reports the
// end of each play; the end of a play that a later one replaced is ignored.
class Motion : public Component {
public:
    KC_COMPONENT(Motion, Component)
    explicit Motion(std::string name)
        : m_name(std::move(name))
    { }

    const std::string& name() const { return m_name; }
    float seconds() const { return m_seconds; }
    int plays() const { return m_plays; }

    // Starts the motion again from its beginning, lasting seconds.
    void play(float seconds)
    {
        m_seconds = seconds;
        ++m_plays;
        mark_dirty();
    }

    // What runs when a play has run to its end.
    void on_end(Callback<void()> handler) { m_on_end = std::move(handler); }
    // The host saw play number `play` run to its end.
    void ended(int play)
    {
        if (play == m_plays && m_on_end)
            m_on_end();
    }

    void write_props(PropWriter& w) const override
    {
        w.field("motion", m_name);
        w.field("motionTime", m_seconds);
        w.field("motionPlays", m_plays);
    }

private:
    std::string m_name;
    float m_seconds { 0 };
    int m_plays { 0 };
    Callback<void()> m_on_end;
};

} // namespace plat
