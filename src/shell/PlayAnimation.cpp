/*
 * Looks the animator up at each call and keeps no pointer.
 */
#include "shell/PlayAnimation.h"

#include "platform/Animator.h"
#include "platform/Element.h"

void PlayAnimation::PlayAnim()
{
    if (auto* animator = element().get<plat::Animator>())
        animator->play_default();
}
