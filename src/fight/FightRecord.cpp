#include "fight/FightRecord.h"

#include "msg/Messages.h"

#include "fight/FightKeeper.h"
#include "platform/MergeById.h"
#include "platform/Scene.h"

namespace {

using Parsed = plat::StoredRecord::Parsed;

std::vector<fight::Step> Newest(const std::vector<fight::Step>& history, std::size_t n)
{
    return { history.end() - static_cast<std::ptrdiff_t>(n), history.end() };
}

} // namespace

FightRecord::FightRecord()
    : m_fight(FightKeeper::kSavedFightKey, { msg::stored::fight_unreadable(), "", msg::stored::fight_full() })
    , m_heroes(FightKeeper::kHeroesKey, { msg::stored::heroes_unreadable(), "", msg::stored::heroes_full() })
{ }

void FightRecord::bind(const plat::Scene& scene)
{
    m_fight.bind(scene);
    m_heroes.bind(scene);
}

void FightRecord::ready()
{
    m_fight.ready();
    m_heroes.ready();
}

std::optional<fight::Saved> FightRecord::LoadFight()
{
    std::optional<fight::Saved> saved;
    m_fight.load([&saved](const std::string& text) {
        saved = fight::FromJson(text);
        return saved ? Parsed::Whole : Parsed::Nothing;
    });
    return saved;
}

std::optional<std::size_t> FightRecord::SaveFight(
    const fight::State& state, const std::vector<fight::Step>& history)
{
    if (m_fight.try_write(fight::ToJson({ state, history })))
        return history.size();
    // The state alone is small: it goes in first, so that the board survives a
    // reload whatever the history makes of the room left.
    if (!m_fight.write(fight::ToJson({ state, {} })))
        return std::nullopt;
    // The most of the newest steps that fit: fits holds, fails did not.
    std::size_t fits = 0;
    std::size_t fails = history.size();
    while (fails - fits > 1) {
        std::size_t n = fits + (fails - fits) / 2;
        if (m_fight.try_write(fight::ToJson({ state, Newest(history, n) })))
            fits = n;
        else
            fails = n;
    }
    // A refused write leaves the last one that was taken: fits steps.
    m_fight.tell_once(msg::stored::history_shorter());
    return fits;
}

std::optional<std::vector<fight::Hero>> FightRecord::ReadHeroes()
{
    std::optional<std::vector<fight::Hero>> heroes;
    auto parsed = m_heroes.load([&heroes](const std::string& text) {
        heroes = fight::HeroesFromJson(text);
        return heroes ? Parsed::Whole : Parsed::Nothing;
    });
    if (parsed == Parsed::Absent)
        heroes.emplace();
    return heroes;
}

std::vector<fight::Hero> FightRecord::LoadHeroes()
{
    m_heroes_base = ReadHeroes().value_or(std::vector<fight::Hero> {});
    return m_heroes_base;
}

std::vector<fight::Hero> FightRecord::SaveHeroes(const std::vector<fight::Hero>& heroes)
{
    // A list that cannot be read is set aside, and the changes go onto the one last known.
    std::vector<fight::Hero> merged
        = plat::MergeById(m_heroes_base, heroes, ReadHeroes().value_or(m_heroes_base),
            [](const fight::Hero& h) -> const std::string& { return h.name; });
    if (merged.size() > static_cast<std::size_t>(fight::kMaxHeroes))
        merged.resize(static_cast<std::size_t>(fight::kMaxHeroes));
    m_heroes_base = merged;
    m_heroes.write(fight::HeroesToJson(merged));
    return merged;
}
