#pragma once

#include "platform/Component.h"

// Marks the element under which every monster definition stands. At the
// first frame it gives them their descriptions in the language in use; the
// English ones the module does not carry (a resource, as the stat blocks).
// Until then, and without them, a monster's description is the default.
class CharHolderComponent : public plat::Component {
public:
    KC_COMPONENT(CharHolderComponent, plat::Component)
    void on_first_frame() override;
};
