#pragma once

#include "fight/FightState.h"
#include "platform/StoredRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class Scene;
}

// The fight's two stored records: the saved fight with its undo history, and
// the table's heroes. A storage too full for the whole fight keeps its state
// and as much of the history as fits, the newest steps.
class FightRecord {
public:
    FightRecord();
    // Set once the fight knows its scene; notices wait for ready().
    void bind(const plat::Scene& scene);
    void ready();

    // --- The saved fight ---
    // Nothing when none is stored or it could not be read (it is then set aside).
    std::optional<fight::Saved> LoadFight();
    // The state first, then the newest steps of the history that fit; gives
    // how many steps were stored (all of them, unless the storage is full),
    // or nothing when not even the state was.
    std::optional<std::size_t> SaveFight(const fight::State& state, const std::vector<fight::Step>& history);

    // --- The heroes ---
    std::vector<fight::Hero> LoadHeroes();
    // This session's changes put onto the list as storage holds it now (another
    // tab may have written it), merged by name; gives the list as stored.
    std::vector<fight::Hero> SaveHeroes(const std::vector<fight::Hero>& heroes);

    // In English; told in the language in use.
    static constexpr const char* kShorterHistory
        = "The undo history is shorter: the device's storage is full";

private:
    // Nothing when the stored list could not be read (it is then set aside).
    std::optional<std::vector<fight::Hero>> ReadHeroes();

    plat::StoredRecord m_fight;
    plat::StoredRecord m_heroes;
    std::vector<fight::Hero> m_heroes_base;
};
