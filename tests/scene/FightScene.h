#pragma once

// The app's scene with the board, the fight and the panel controller at hand:
// where the fight's tests and the prepared library's start.

#include "SceneHarness.h"
#include "board/MonsterManager.h"
#include "fight/FightKeeper.h"
#include "shell/PanelCtrl.h"

#include <string>

// A monster of the turn order's tests: challenge 1/4, its initiative bonus and,
// when given, its resistance class.
inline content::MonsterSpec InitiativeMonster(std::string name, int init, int res = 0)
{
    content::MonsterSpec m = TestMonster(std::move(name));
    m.bonus_init = init;
    m.bonus_dmg_res = res;
    m.cr = 0.25f;
    return m;
}

struct FightScene : SceneHarness {
    MonsterManager* board = nullptr;
    FightKeeper* fight = nullptr;
    PanelCtrl* panel = nullptr;

    // The app started as a returning user opens it, its controllers found.
    void launch_with(const content::ContentData& content)
    {
        start_returning(content);
        board = scene->find_instance<MonsterManager>();
        fight = scene->find_instance<FightKeeper>();
        panel = scene->find_instance<PanelCtrl>();
    }
};
