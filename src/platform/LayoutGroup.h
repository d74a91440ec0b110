#pragma once

#include "platform/Component.h"
#include "platform/PropWriter.h"

namespace plat {

// Arranges the element's shown children in a row, a column or a grid.
class LayoutGroup : public Component {
public:
    enum class Direction { Row, Column, Grid };

    explicit LayoutGroup(Direction direction = Direction::Row)
        : m_direction(direction)
    { }
    Direction direction() const { return m_direction; }

    const char* widget_kind() const override { return "layout"; }
    void write_props(PropWriter& w) const override
    {
        const char* names[] = { "row", "column", "grid" };
        w.field("layout", names[static_cast<int>(m_direction)]);
    }

private:
    Direction m_direction;
};

} // namespace plat
