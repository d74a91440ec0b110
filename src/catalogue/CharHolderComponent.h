#pragma once

#include "platform/Component.h"

// Marks the element under which every monster definition stands. At the
// first frame it gives them their English descriptions, which the module does
// not carry (a resource, as the stat blocks): until then, and without it, a
// monster's description is the default.
class CharHolderComponent : public plat::Component {
public:
    KC_COMPONENT(CharHolderComponent, plat::Component)
    void on_first_frame() override;
};
