#pragma once

#include "dice/StatBlockRolls.h"
#include "platform/Component.h"

#include <string>
#include <vector>

namespace plat {
class Element;
class Label;
} // namespace plat

class DataFormater;
class MonsterManager;

// The full stat block's own section, under the description: what the
// description leaves out (speed, saves, defences, languages), and each action's
// attack bonus and damage as a control that rolls it. An attack rolls with the
// monster's advantage mode; a damage roll right after a natural 20 doubles its
// dice. The description itself is left as it stands.
class StatBlockRollsCtrl : public plat::Component {
public:
    KC_COMPONENT(StatBlockRollsCtrl, plat::Component)
    // Fills the section for the selected monster while the full stat block is
    // open; hides it otherwise.
    void Fill();
    // A tap on a row's attack, or on its k-th damage.
    void RollAttack(int row);
    void RollDamage(int row, int k);

    static constexpr int kRows = 12;
    static constexpr int kDamagePerRow = 3;

    // The elements it fills, set by the scene.
    struct Row {
        plat::Element* row { nullptr };
        plat::Label* name { nullptr };
        plat::Element* attack { nullptr };
        plat::Label* attack_caption { nullptr };
        std::vector<plat::Element*> damage;
        std::vector<plat::Label*> damage_captions;
        plat::Label* result { nullptr };
    };
    struct View {
        plat::Element* desc_panel { nullptr };
        plat::Label* extras { nullptr };
        plat::Element* rolls { nullptr };
        std::vector<Row> rows;
        // The last roll in words, read out by the announcer.
        plat::Label* said { nullptr };
    };
    View view;

    const std::vector<statrolls::Action>& actions() const { return m_actions; }

private:
    // Finds the board and the stat-block library.
    void on_create() override;

    int Die(int sides);
    void Said(int row, const std::string& what, const std::string& result);

    MonsterManager* m_board { nullptr };
    DataFormater* m_library { nullptr };
    std::vector<statrolls::Action> m_actions;
    // The attack rolled just before was a natural 20: the next damage is critical.
    bool m_critical { false };
};
