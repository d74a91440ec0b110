#pragma once

#include "board/BoardObserver.h"
#include "numbers/HitPoints.h"
#include "platform/Component.h"
#include "platform/Scene.h"

#include <string>
#include <vector>

namespace plat {
class Element;
class Label;
class TextField;
} // namespace plat

class CreaturesCtrl;
class DataFormater;
class FightKeeper;
class MonsterCell;
class MonsterManager;

// Damage and healing by the number the table calls out ("12 fire"), beside the
// three hit buttons: a pad takes the number and a type, the monster loses that
// share of its hit points with its stat block's resistances, and the bar shows
// the rest in whole percent. Several monsters can be the targets of one entry
// or one hit (an area spell). Each entry is one undo step of the fight. With
// none of it used, the board and its buttons are as they were.
class HitPointsCtrl : public plat::Component, public BoardObserver, public plat::InputObserver {
public:
    KC_COMPONENT(HitPointsCtrl, plat::Component)
    // --- The pad ---
    // Opens the pad for the selected monster, or the targets picked.
    void OpenPad();
    void PadDigit(char digit);
    void PadBackspace();
    void PickType(hitpoints::DamageType type);
    // The entry on every target: each takes its share, the dead leave the board.
    void ApplyDamage();
    void ApplyHealing();

    // --- Several targets ---
    // On: each tap on a monster adds it to the targets or takes it off; the hit
    // buttons and the pad then act on all of them. Off: one target, the selected.
    void ToggleSeveral();
    bool several() const { return m_several; }
    // After a hit button hit the selected monster: the same hit on the other
    // targets; what names the step ("weak hit").
    void HitOtherTargets(void (MonsterCell::*hit)(), const char* what);

    // --- What a monster has ---
    // Its hit points in full: its stat block's, its own creature's, or the ones
    // typed for it; 0 when none is known.
    int MaxOf(const MonsterCell& cell) const;
    // What is left of them now, after the percentage hits too.
    int HpOf(const MonsterCell& cell) const;
    hitpoints::Defences DefencesOf(const MonsterCell& cell) const;
    // The targets of the next entry, in board order.
    std::vector<MonsterCell*> Targets() const;

    // The elements it keeps up to date, set by the scene.
    struct View {
        plat::Element* pad { nullptr };
        plat::Label* targets { nullptr };
        plat::TextField* amount { nullptr };
        plat::Element* hp_row { nullptr };
        plat::Label* hp_caption { nullptr };
        plat::TextField* hp_field { nullptr };
        plat::Label* problem { nullptr };
        // One button per damage type, None first.
        std::vector<plat::Element*> types;
        plat::Element* several { nullptr };
        // "HP 5 / 7" in the monster information panel.
        plat::Label* panel_hp { nullptr };
    };
    View view;

    // Refreshes what it shows from the board and the fight.
    void Refresh();

private:
    // Finds the board, the fight, the stat blocks and the creatures.
    void on_create() override;

    void MonsterJoined(MonsterCell& cell) override;
    void BeforeInput(plat::Element&) override;
    void AfterInput(plat::Element& target) override;

    void Apply(bool healing);
    // Gives the monsters without hit points of their own the number typed
    // once for them; false, and says why, when it is not a number.
    bool TakeTypedHitPoints(const std::vector<MonsterCell*>& targets);
    // Heals or hurts one target; says what happened to it.
    std::string ApplyTo(MonsterCell& cell, const hitpoints::Entry& entry, bool healing, bool& died);
    void Announce(const std::vector<MonsterCell*>& targets, const hitpoints::Entry& entry, bool healing,
        const std::vector<std::string>& said, bool died);
    void Refuse(const std::string& reason);
    std::string NameOf(const MonsterCell& cell) const;
    int KnownMaxOf(const MonsterCell& cell) const;

    MonsterManager* m_board { nullptr };
    FightKeeper* m_fight { nullptr };
    CreaturesCtrl* m_creatures { nullptr };
    DataFormater* m_library { nullptr };
    hitpoints::DamageType m_type { hitpoints::DamageType::None };
    bool m_several { false };
    std::vector<MonsterCell*> m_targets;
    // As the input in progress found them: a hit on the selected monster may
    // kill it and let the selection go before the others are hit.
    MonsterCell* m_input_selected { nullptr };
    std::vector<MonsterCell*> m_input_targets;
};
