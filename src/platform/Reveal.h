#pragma once

#include "platform/Component.h"
#include "platform/PropWriter.h"

namespace plat {

// Asks the host to bring the element to the start of the box that scrolls it
// (a chip of a row that scrolls sideways), once per call of reveal(), so that
// it and what follows it are in view. The page itself is not scrolled for it.
class Reveal : public Component {
public:
    KC_COMPONENT(Reveal, Component)
    void reveal()
    {
        ++m_reveals;
        mark_dirty();
    }
    int reveals() const { return m_reveals; }

    void write_props(PropWriter& w) const override { w.field("reveal", m_reveals); }

private:
    int m_reveals { 0 };
};

} // namespace plat
