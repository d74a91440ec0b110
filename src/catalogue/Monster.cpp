#include "catalogue/Monster.h"

void Monster::ApplyClassDefaultRes()
{
    auto cls = static_cast<std::int32_t>(monsterClass);
    // The class number is also its default resistance; content RES wins when set.
    if (cls >= 0 && cls <= 4 && bonus_dmg_res == 0)
        bonus_dmg_res = cls;
}
