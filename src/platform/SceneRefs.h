#pragma once

// Setters over the element references a controller holds. The scene sets every
// reference; one it left out is skipped, so a half-built layout stays usable
// instead of crashing a tap.

#include "platform/Element.h"
#include "platform/Label.h"

#include <string>

namespace plat {

inline void set_shown(Element* element, bool shown)
{
    if (element)
        element->set_shown(shown);
}

// Shows or hides the element a widget sits on.
inline void set_shown(Component* widget, bool shown)
{
    if (widget)
        widget->element().set_shown(shown);
}

inline void set_text(Label* label, const std::string& text)
{
    if (label)
        label->set_text(text);
}

} // namespace plat
