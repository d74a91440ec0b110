#pragma once

#include "platform/Component.h"

class Monster;
class MonsterManager;
class PanelCtrl;

// One entry of the monster gallery: a button with the monster's picture. A pick
// puts the monster on the board: on the selected cell, or in the next free one.
class MonsterItem : public plat::Component {
public:
    // The entry's button: the board decides between replacing and adding.
    void OnClick();

    Monster* m { nullptr };

private:
    // Finds the board and the panel controller, then refreshes the entry.
    void on_create() override;
    // Each time the entry becomes visible: clickable and untinted.
    void on_visible() override { Refresh(); }

    void Refresh();

    MonsterManager* manager { nullptr };
    PanelCtrl* panelctrl { nullptr };
};
