#include "fight/Conditions.h"

#include "msg/Messages.h"

#include <algorithm>

namespace conditions {

namespace {

struct Names {
    const char* name;
    const char* badge;
};

constexpr std::array<Names, kCount> kNames { {
    { "blinded", "Bli" },
    { "charmed", "Cha" },
    { "deafened", "Dea" },
    { "frightened", "Fri" },
    { "grappled", "Gra" },
    { "incapacitated", "Inc" },
    { "invisible", "Inv" },
    { "paralyzed", "Par" },
    { "petrified", "Pet" },
    { "poisoned", "Poi" },
    { "prone", "Prn" },
    { "restrained", "Res" },
    { "stunned", "Stu" },
    { "unconscious", "Unc" },
    { "exhaustion", "Exh" },
} };

const Names& NamesOf(Kind kind)
{
    auto i = static_cast<size_t>(kind);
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
    using namespace msg::fight::condition;
    static std::string (*const said[])() = { blinded, charmed, deafened, frightened, grappled, incapacitated,
        invisible, paralyzed, petrified, poisoned, prone, restrained, stunned, unconscious, exhaustion };
    auto i = static_cast<size_t>(kind);
    return said[i < static_cast<size_t>(kCount) ? i : 0]();
}

std::string BadgeLabel(Kind kind)
{
    using namespace msg::fight::badge;
    static std::string (*const said[])() = { blinded, charmed, deafened, frightened, grappled, incapacitated,
        invisible, paralyzed, petrified, poisoned, prone, restrained, stunned, unconscious, exhaustion };
    auto i = static_cast<size_t>(kind);
    return said[i < static_cast<size_t>(kCount) ? i : 0]();
}

const Condition* Find(const List& list, Kind kind)
{
    auto it = std::find_if(list.begin(), list.end(), [kind](const Condition& c) { return c.kind == kind; });
    return it == list.end() ? nullptr : &*it;
}

void Toggle(List& list, Kind kind, int rounds)
{
    rounds = std::max(rounds, 0);
    auto it = std::find_if(list.begin(), list.end(), [kind](const Condition& c) { return c.kind == kind; });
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
        int passed = round - c.since;
        if (c.rounds <= 0 || passed <= 0)
            continue;
        c.since = round;
        c.rounds -= std::min(passed, c.rounds);
        if (c.rounds == 0) {
            ended.push_back(c.kind);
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
        if (c.kind == Kind::Exhaustion)
            out += std::to_string(c.level);
        else if (c.rounds > 0)
            out += std::to_string(c.rounds);
    }
    return out;
}

} // namespace conditions
