#include "generator/EncounterDifficultyCtrl.h"

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "generator/Generator.h"
#include "msg/Messages.h"
#include "platform/Dropdown.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "shell/PanelCtrl.h"

namespace {

// The band in a colour of its own, brighter as the fight gets harder, so the
// line reads at a glance on the dark board.
const char* BandColour(Difficulty d)
{
    // Low, Moderate, High, Beyond High.
    static constexpr const char* kColours[] = { "#8fd18f", "#e8d27a", "#eb9a3e", "#ff6b57" };
    auto i = static_cast<size_t>(d);
    return i < std::size(kColours) ? kColours[i] : "#ece6d8";
}

std::string Party(int size, float level)
{
    return msg::generator::party(size, WholePartyLevel(level));
}

// The band's name in the language in use.
std::string Name(Difficulty d)
{
    switch (d) {
    case Difficulty::Low:
        return msg::generator::difficulty_low();
    case Difficulty::Moderate:
        return msg::generator::difficulty_moderate();
    case Difficulty::High:
        return msg::generator::difficulty_high();
    case Difficulty::BeyondHigh:
        return msg::generator::difficulty_beyond_high();
    }
    return DifficultyName(d);
}

// The band's name in its colour.
std::string Band(Difficulty d)
{
    return std::string("<color=") + BandColour(d) + ">" + Name(d) + "</color>";
}

// English groups thousands with a comma ("1,100"); another language as its
// own number form has it.
std::string Xp(int xp)
{
    return msg::Language() == "en" ? XpText(xp) : msg::Number(xp);
}

} // namespace

void EncounterDifficultyCtrl::on_create()
{
    m_board = scene().find_instance<MonsterManager>();
    m_generator = scene().find_instance<Generator>();
    m_panel = scene().find_instance<PanelCtrl>();
}

void EncounterDifficultyCtrl::on_first_frame()
{
    // A broken or out-of-range stored size reads as the default and stays
    // stored as it was until the user picks a size.
    const int stored = scene().services().prefs->get_int(kPartySizeKey, 0);
    m_size_picked = stored == ValidPartySize(stored);
    m_party_size = ValidPartySize(stored);
    if (partySizeDropd)
        partySizeDropd->set_value(party_size() - 1);
}

int EncounterDifficultyCtrl::party_size() const
{
    const int heroes = heroes_at_table ? heroes_at_table() : 0;
    return !m_size_picked && heroes > 0 ? ValidPartySize(heroes) : m_party_size;
}

void EncounterDifficultyCtrl::SetPartySize(int size)
{
    if (size < kMinPartySize || size > kMaxPartySize)
        return;
    m_party_size = size;
    m_size_picked = true;
    scene().services().prefs->set_int(kPartySizeKey, size);
    if (partySizeDropd)
        partySizeDropd->set_value(size - 1);
}

EncounterDifficultyCtrl::Inputs EncounterDifficultyCtrl::Read() const
{
    Inputs in;
    if (m_board) {
        const MonsterCell* cells[] = { m_board->cell_1, m_board->cell_2, m_board->cell_3, m_board->cell_4,
            m_board->cell_5, m_board->cell_6 };
        for (size_t i = 0; i < in.monsters.size(); ++i)
            if (cells[i] && cells[i]->element().is_shown())
                in.monsters[i] = cells[i]->monster;
    }
    if (m_generator)
        in.party_level = m_generator->party_lvl;
    in.party_size = party_size();
    return in;
}

void EncounterDifficultyCtrl::on_frame()
{
    Inputs in = Read();
    if (m_has_shown && in == m_shown)
        return;
    Show(in);
}

void EncounterDifficultyCtrl::Show(const Inputs& in)
{
    m_shown = in;
    m_has_shown = true;
    m_total_xp = 0;
    for (const Monster* m : in.monsters)
        if (m)
            m_total_xp += XpForChallenge(m->cr);
    const XpBudget budget = PartyBudget(in.party_level, in.party_size);
    m_difficulty = RateEncounter(m_total_xp, budget);
    plat::set_text(boardLine, msg::generator::board_line(Xp(m_total_xp), Band(m_difficulty)));
    plat::set_text(boardParty, msg::generator::for_party(Party(in.party_size, in.party_level)));
    // The dropdown shows the size rated for, also one that the heroes make.
    if (partySizeDropd)
        partySizeDropd->set_value(in.party_size - 1);
    if (boardButton)
        // Named by what the line shows; the explanation is the description.
        boardButton->set_description(msg::generator::board_description());

    const int aim = GeneratorAimXp(in.party_level);
    const Difficulty aimed = RateEncounter(aim, budget);
    plat::set_text(
        aimLine, msg::generator::aim_line(Band(aimed), Xp(aim), Party(in.party_size, in.party_level)));
}

int EncounterDifficultyCtrl::MonstersOnBoard() const
{
    int n = 0;
    for (const Monster* m : m_shown.monsters)
        n += m ? 1 : 0;
    return n;
}

std::string EncounterDifficultyCtrl::Explanation() const
{
    const int n = MonstersOnBoard();
    const XpBudget b = PartyBudget(m_shown.party_level, m_shown.party_size);
    return msg::generator::explanation(n, Xp(m_total_xp), Party(m_shown.party_size, m_shown.party_level),
        Xp(b.low), Xp(b.moderate), Xp(b.high));
}

void EncounterDifficultyCtrl::ExplainDifficulty()
{
    if (m_panel)
        m_panel->ShowMessageBotP(Explanation());
}
