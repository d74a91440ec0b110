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

// Turns one word of the element's style on or off, the other words kept in
// their order, single-spaced and without spaces at the ends.
inline void set_flag(Element* element, const std::string& word, bool on)
{
    if (!element)
        return;
    std::string padded = " " + element->style() + " ";
    size_t at = padded.find(" " + word + " ");
    if (on == (at != std::string::npos))
        return;
    if (on)
        padded += word;
    else
        padded.replace(at, word.size() + 2, " ");
    size_t first = padded.find_first_not_of(' ');
    size_t last = padded.find_last_not_of(' ');
    element->set_style(first == std::string::npos ? std::string() : padded.substr(first, last - first + 1));
}

} // namespace plat
