#pragma once

#include "platform/Messages.h"
#include "platform/Resources.h"

namespace web {

// The language the page chose, handed over as a text resource before the
// scene is built, and the browser's Intl forms (numbers, plural categories,
// lists) lent to the messages. English keeps the built-in forms.
class BrowserLocale {
public:
    // Takes the language resource when there is one. A broken one, or one of
    // another build, leaves English in use and says why in the log.
    static void Start(plat::Resources& resources);
    static msg::Forms Forms();
};

} // namespace web
