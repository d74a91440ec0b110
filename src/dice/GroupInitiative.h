#pragma once

#include "board/BoardObserver.h"
#include "platform/Component.h"

class MonsterCell;
class MonsterManager;

namespace plat {
class Element;
class Label;
} // namespace plat

// The option "Identical monsters share one initiative": with it, a new round
// rolls once per kind, and every monster of the kind takes that roll, so the
// kind stands together in the turn order. Off, each cell keeps its own roll.
// Stored only once picked.
class GroupInitiative : public plat::Component, public BoardObserver {
public:
    KC_COMPONENT(GroupInitiative, plat::Component)
    bool on() const { return m_on; }
    void Toggle();
    // After every cell rolled: each kind takes the roll of its first cell.
    // Nothing while the option is off.
    void Share(MonsterManager& board) const;

    static constexpr const char* kKey = "GroupInitiative";

    // The option's toggle and its caption, set by the scene.
    plat::Element* toggle { nullptr };
    plat::Label* caption { nullptr };

private:
    // Reads the stored choice and starts watching the board.
    void on_create() override;
    // A monster that joins a running round stands with its kind, once it rolled.
    void MonsterJoined(MonsterCell& cell) override;
    void Show();

    bool m_on { false };
};
