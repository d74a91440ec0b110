#pragma once

#include "platform/Component.h"

// Marks the element under which every monster definition stands.
class CharHolderComponent : public plat::Component {
public:
    KC_COMPONENT(CharHolderComponent, plat::Component)
};
