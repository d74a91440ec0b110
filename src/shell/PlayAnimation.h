#pragma once

#include "platform/Component.h"

// Plays the default animation of the animator on its own element when a
// control asks for it.
class PlayAnimation : public plat::Component {
public:
    // Restarts the element's animation; nothing when the element has no animator.
    void PlayAnim();
};
