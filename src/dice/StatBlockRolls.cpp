#include "dice/StatBlockRolls.h"

#include <algorithm>
#include <regex>

namespace statrolls {

namespace {

std::string signed_text(int n)
{
    return n < 0 ? " - " + std::to_string(-n) : " + " + std::to_string(n);
}

int to_int(const std::string& digits)
{
    // The stat blocks' numbers are small; a run of digits too long for a roll is none.
    return digits.size() > 4 ? -1 : std::stoi(digits);
}

} // namespace

std::vector<Action> ActionsOf(std::string_view entries)
{
    static const std::regex attack(R"(([+-]\d{1,3}) to hit)");
    static const std::regex damage(
        R"((\d{1,4}) \((\d{1,3})d(\d{1,3})(?:\s*([+-])\s*(\d{1,3}))?\)(?:\s+([a-z]+)(?=\s+damage))?)");
    std::vector<Action> out;
    std::string text(entries);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        if (line.empty())
            continue;
        Action a;
        size_t dot = line.find(". ");
        a.name = dot == std::string::npos ? line : line.substr(0, dot);
        std::smatch m;
        if (std::regex_search(line, m, attack)) {
            a.has_attack = true;
            a.attack_bonus = std::stoi(m[1].str());
        }
        for (auto it = std::sregex_iterator(line.begin(), line.end(), damage); it != std::sregex_iterator();
             ++it) {
            const std::smatch& d = *it;
            Damage roll;
            roll.count = to_int(d[2].str());
            roll.sides = to_int(d[3].str());
            if (roll.count <= 0 || roll.sides <= 0)
                continue;
            if (d[5].matched)
                roll.bonus = to_int(d[5].str()) * (d[4].str() == "-" ? -1 : 1);
            roll.type = d[6].matched ? d[6].str() : std::string();
            roll.text = d[1].str() + " (" + d[2].str() + "d" + d[3].str()
                + (d[5].matched ? " " + d[4].str() + " " + d[5].str() : std::string()) + ")"
                + (roll.type.empty() ? std::string() : " " + roll.type);
            a.damage.push_back(std::move(roll));
        }
        if (a.has_attack || !a.damage.empty())
            out.push_back(std::move(a));
    }
    return out;
}

std::string AttackText(int bonus)
{
    return (bonus < 0 ? "-" : "+") + std::to_string(bonus < 0 ? -bonus : bonus) + " to hit";
}

AttackRoll RollAttack(int bonus, int mode, const Die& die)
{
    AttackRoll r;
    r.natural = die(20);
    if (mode == 0 || mode == 1) {
        r.other = die(20);
        bool keep_other = mode == 0 ? r.other > r.natural : r.other < r.natural;
        if (keep_other)
            std::swap(r.natural, r.other);
    }
    r.total = r.natural + bonus;
    std::string dice = r.other ? std::to_string(r.natural) + ", not " + std::to_string(r.other)
                               : std::to_string(r.natural);
    if (r.natural == 20)
        dice = "natural 20" + (r.other ? ", not " + std::to_string(r.other) : std::string());
    else if (r.natural == 1)
        dice = "natural 1" + (r.other ? ", not " + std::to_string(r.other) : std::string());
    r.text = std::to_string(r.total) + " (" + dice + signed_text(bonus) + ")";
    if (r.natural == 20)
        r.text += ", critical";
    else if (r.natural == 1)
        r.text += ", a miss";
    return r;
}

DamageRoll RollDamage(const Damage& damage, bool critical, const Die& die)
{
    DamageRoll r;
    int count = damage.count * (critical ? 2 : 1);
    std::string rolls;
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        int v = die(damage.sides);
        sum += v;
        if (count <= 6)
            rolls += (i == 0 ? "" : " + ") + std::to_string(v);
    }
    r.total = std::max(0, sum + damage.bonus);
    std::string dice = std::to_string(count) + "d" + std::to_string(damage.sides);
    r.text = std::to_string(r.total) + (damage.type.empty() ? "" : " " + damage.type) + " (" + dice
        + (rolls.empty() ? "" : ": " + rolls) + (damage.bonus ? signed_text(damage.bonus) : "") + ")"
        + (critical ? ", critical" : "");
    return r;
}

} // namespace statrolls
