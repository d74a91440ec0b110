/*
 * Works on a list of conditions that the caller owns, and supplies their names and badges. Toggle
 * adds, removes or deepens an entry, StartOfTurn counts down the timed ones and reports which
 * ended, and Badges writes out the list in its own order. Toggle looks for the kind before adding
 * it, so a list built through it holds each kind at most once.
 */
#include "fight/Conditions.h"

#include "msg/Messages.h"

#include <algorithm>

namespace conditions {

namespace {

namespace said = msg::fight::condition;
namespace shown = msg::ui::condition;
namespace badge = msg::fight::badge;

// A condition's names: as the rules write it and its badge, then the same in
// the language in use (in a sentence, on its control, on its badge).
struct Names {
    const char* name;
    const char* badge;
    std::string (*label)();
    std::string (*caption)();
    std::string (*badge_label)();
};

// NamesOf uses the Kind's value as the index here, so the rows must stand in the order of the
// enumerators; a new kind needs its row at the matching place.
constexpr std::array<Names, kCount> kNames { {
    { "blinded", "Bli", said::blinded, shown::blinded, badge::blinded },
    { "charmed", "Cha", said::charmed, shown::charmed, badge::charmed },
    { "deafened", "Dea", said::deafened, shown::deafened, badge::deafened },
    { "frightened", "Fri", said::frightened, shown::frightened, badge::frightened },
    { "grappled", "Gra", said::grappled, shown::grappled, badge::grappled },
    { "incapacitated", "Inc", said::incapacitated, shown::incapacitated, badge::incapacitated },
    { "invisible", "Inv", said::invisible, shown::invisible, badge::invisible },
    { "paralyzed", "Par", said::paralyzed, shown::paralyzed, badge::paralyzed },
    { "petrified", "Pet", said::petrified, shown::petrified, badge::petrified },
    { "poisoned", "Poi", said::poisoned, shown::poisoned, badge::poisoned },
    { "prone", "Prn", said::prone, shown::prone, badge::prone },
    { "restrained", "Res", said::restrained, shown::restrained, badge::restrained },
    { "stunned", "Stu", said::stunned, shown::stunned, badge::stunned },
    { "unconscious", "Unc", said::unconscious, shown::unconscious, badge::unconscious },
    { "exhaustion", "Exh", said::exhaustion, shown::exhaustion, badge::exhaustion },
} };

const Names& NamesOf(Kind kind)
{
    auto i = static_cast<size_t>(kind);
    // A value outside the table falls back to the first row, so callers get a usable name instead
    // of a read past the end.
    return kNames[i < kNames.size() ? i : 0];
}

} // namespace

const char* Name(Kind kind)
{
    return NamesOf(kind).name;
}

const char* Badge(Kind kind)
{
    return NamesOf(kind).badge;
}

std::string Label(Kind kind)
{
    return NamesOf(kind).label();
}

std::string Caption(Kind kind)
{
    return NamesOf(kind).caption();
}

std::string BadgeLabel(Kind kind)
{
    return NamesOf(kind).badge_label();
}

const Condition* Find(const List& list, Kind kind)
{
    // The result points into the list itself, so it should not be kept across a Toggle or
    // StartOfTurn, which may erase entries.
    auto it = std::find_if(list.begin(), list.end(), [kind](const Condition& c) { return c.kind == kind; });
    return it == list.end() ? nullptr : &*it;
}

void Toggle(List& list, Kind kind, int rounds)
{
    rounds = std::max(rounds, 0);
    auto it = std::find_if(list.begin(), list.end(), [kind](const Condition& c) { return c.kind == kind; });
    // Exhaustion climbs instead of switching off: repeated calls take it from level 1 up to
    // kMaxExhaustion, and one more removes it. `rounds` counts just for the first level; later
    // calls leave the stored duration alone.
    if (kind == Kind::Exhaustion) {
        if (it == list.end())
            list.push_back({ kind, 1, rounds });
        else if (it->level < kMaxExhaustion)
            ++it->level;
        else
            list.erase(it);
        return;
    }
    if (it == list.end())
        list.push_back({ kind, 0, rounds });
    else
        list.erase(it);
}

std::vector<Kind> StartOfTurn(List& list, int round)
{
    std::vector<Kind> ended;
    for (Condition& c : list) {
        // Counts the rounds gone by since the last update, so skipped rounds are caught up. With
        // since 2, rounds 3 and round 4, two have passed: one is left and since becomes 4. A
        // second call in the same round finds 0 passed and changes nothing. Entries with rounds at
        // 0 have no time limit and are skipped.
        int passed = round - c.since;
        if (c.rounds <= 0 || passed <= 0)
            continue;
        c.since = round;
        c.rounds -= std::min(passed, c.rounds);
        if (c.rounds == 0) {
            ended.push_back(c.kind);
            // Zero already means no time limit, so an entry that has just run out is marked -1 for
            // the erase below. Erasing inside the loop would upset the iteration.
            c.rounds = -1;
        }
    }
    std::erase_if(list, [](const Condition& c) { return c.rounds < 0; });
    return ended;
}

std::string Badges(const List& list)
{
    std::string out;
    for (const Condition& c : list) {
        if (!out.empty())
            out += " \u00b7 ";
        out += BadgeLabel(c.kind);
        // Exhaustion shows its level even when it is timed, as one number after the badge could
        // not tell the two apart. The others show the rounds left, or no number without a limit.
        if (c.kind == Kind::Exhaustion)
            out += std::to_string(c.level);
        else if (c.rounds > 0)
            out += std::to_string(c.rounds);
    }
    return out;
}

} // namespace conditions
