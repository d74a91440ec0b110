#pragma once

#include "platform/Component.h"

#include <cmath>
#include <cstdint>
#include <string>

// Some C libraries (Emscripten's among them) define HUGE in <math.h>; the height
// class of that name must stay an enumerator. <cmath> is included first so that
// no later include brings the macro back.
#ifdef HUGE
#undef HUGE
#endif

// One monster definition of the catalogue. Definitions are components under the
// element that carries the CharHolderComponent; every holder refers to the one
// scene object and nobody copies it.
class Monster : public plat::Component {
public:
    KC_COMPONENT(Monster, plat::Component)
    enum class MONSTER_CLASS : std::int32_t { BASIC = 0, AVERAGE = 1, SUPERIOR = 2, EPIC = 3, LEGENDARY = 4 };
    enum class MONSTER_HEIGHT : std::int32_t {
        TINY = 0,
        SMALL_1 = 1,
        SMALL_2 = 2,
        MEDDIUM_1 = 3,
        MEDDIUM_2 = 4,
        BIG = 5,
        HUGE = 6,
    };

    std::int32_t id { 0 };
    std::string name;
    std::string ref_name;
    std::string icon; // picture id
    std::string creature_type; // lower-case SRD type ("beast", "undead"), for the gallery's search
    std::int32_t bonus_dmg_res { 0 }; // RES; 0 takes the class default before the first frame
    std::string desc { " ... " };
    bool isUnique { false };
    bool isInGeneratorOnly { false };
    MONSTER_CLASS monsterClass { MONSTER_CLASS::BASIC };
    MONSTER_HEIGHT monsterHeight { MONSTER_HEIGHT::MEDDIUM_1 };
    std::string animator_controller; // the animation a board cell plays for it
    std::int32_t armorClass { 0 };
    std::int32_t bonus_init { 0 };
    std::int32_t testHit_bonus { 0 };
    std::int32_t min_dmg { 0 };
    std::int32_t max_dmg { 0 };
    float cr { 0 };
    // A creature of the game master's own may bring its stat block in its own
    // words; the full stat block shows it instead of the library's record.
    std::string stat_block_text;

    std::int32_t max_life() const { return m_max_life; }

    // The class-default step: a RES of 0 becomes the class's default RES.
    void ApplyClassDefaultRes();

private:
    // Runs the class-default step before the definition's first frame.
    void on_first_frame() override { ApplyClassDefaultRes(); }

    std::int32_t m_max_life { 100 };
};
