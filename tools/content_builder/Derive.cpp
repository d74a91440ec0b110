#include "Derive.h"

#include "catalogue/ContentData.h"
#include "detail/Json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <regex>

namespace builder {

namespace {

using detail::Json;

// Guards against absurd dice in the data overflowing an int.
constexpr long dice_limit = 1000;
constexpr long bonus_limit = 100000;

struct Cursor {
    std::string_view text;
    std::size_t at { 0 };

    void skip_blanks()
    {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    }
    bool done()
    {
        skip_blanks();
        return at == text.size();
    }
    bool take(char c)
    {
        skip_blanks();
        if (at < text.size() && std::tolower(static_cast<unsigned char>(text[at])) == c) {
            ++at;
            return true;
        }
        return false;
    }
    std::optional<long> number(long limit)
    {
        skip_blanks();
        long value = 0;
        std::size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = value * 10 + (text[at] - '0');
            if (value > limit)
                return std::nullopt;
            ++at;
        }
        if (at == start)
            return std::nullopt;
        return value;
    }
};

DamageRange add(DamageRange a, DamageRange b)
{
    return { a.min + b.min, a.max + b.max };
}

bool is_multiattack(const Json& action)
{
    return detail::text_at(action, "name").starts_with("Multiattack");
}

// One damage entry of an SRD action. Three shapes occur: {damage_dice, damage_bonus},
// {dice, bonus} (the extra damage of a bite, say) and {choose, from} (a versatile
// weapon: its first option is the usual grip).
std::optional<DamageRange> entry_range(const Json& entry, int depth = 0)
{
    if (!entry.is_object() || depth > 2)
        return std::nullopt;
    if (const Json* options = detail::member(entry, "from"); options && options->is_array()) {
        for (const Json& option : *options)
            if (auto r = entry_range(option, depth + 1))
                return r;
        return std::nullopt;
    }
    std::string dice = detail::text_at(entry, "damage_dice");
    if (dice.empty())
        dice = detail::text_at(entry, "dice");
    if (dice.empty())
        return std::nullopt;
    auto range = dice_range(dice);
    if (!range)
        return std::nullopt;
    int bonus
        = detail::integer_at(entry, "damage_bonus").value_or(detail::integer_at(entry, "bonus").value_or(0));
    if (std::abs(bonus) > bonus_limit)
        return std::nullopt;
    return add(*range, { bonus, bonus });
}

// The summed range of every damage entry of an action; the data holds the entries
// as an array, once as a lone object.
std::optional<DamageRange> action_range(const Json& action)
{
    const Json* damage = detail::member(action, "damage");
    if (!damage)
        return std::nullopt;
    std::optional<DamageRange> total;
    auto take = [&](const Json& entry) {
        if (auto r = entry_range(entry))
            total = total ? add(*total, *r) : *r;
    };
    if (damage->is_array())
        for (const Json& entry : *damage)
            take(entry);
    else
        take(*damage);
    return total;
}

// A hit written only in prose: the first "(2d6 + 3)" of an action's text.
std::optional<DamageRange> range_in_text(const std::string& desc)
{
    static const std::regex dice_in_parens(R"(\((\d+d\d+(?:\s*[-+]\s*\d+)?)\))");
    std::smatch match;
    if (std::regex_search(desc, match, dice_in_parens))
        return dice_range(match[1].str());
    return std::nullopt;
}

int score_at(const Json& srd, const char* key)
{
    return detail::integer_at(srd, key).value_or(10);
}

} // namespace

int ability_modifier(int score)
{
    int diff = score - 10;
    return diff >= 0 ? diff / 2 : -((-diff + 1) / 2);
}

std::string modifier_text(int score)
{
    int mod = ability_modifier(score);
    return std::string("(") + (mod < 0 ? "-" : "+") + std::to_string(std::abs(mod)) + ")";
}

std::optional<DamageRange> dice_range(std::string_view dice)
{
    Cursor in { dice };
    if (in.done())
        return std::nullopt;
    std::optional<long> count = in.number(dice_limit);
    long lo = 0, hi = 0;
    if (in.take('d')) {
        auto sides = in.number(dice_limit);
        if (!sides || *sides < 1)
            return std::nullopt;
        long n = count.value_or(1);
        lo = n;
        hi = n * *sides;
    } else {
        if (!count)
            return std::nullopt;
        lo = hi = *count;
        if (in.done())
            return DamageRange { static_cast<int>(lo), static_cast<int>(hi) };
        return std::nullopt;
    }
    if (in.done())
        return DamageRange { static_cast<int>(lo), static_cast<int>(hi) };
    int sign = in.take('+') ? 1 : in.take('-') ? -1 : 0;
    if (sign == 0)
        return std::nullopt;
    auto bonus = in.number(bonus_limit);
    if (!bonus || !in.done())
        return std::nullopt;
    return DamageRange { static_cast<int>(lo + sign * *bonus), static_cast<int>(hi + sign * *bonus) };
}

std::optional<int> size_height(std::string_view size)
{
    // Huge and Gargantuan share the tallest cell: the board has no taller one.
    if (size == "Tiny")
        return 0;
    if (size == "Small")
        return 1;
    if (size == "Medium")
        return 3;
    if (size == "Large")
        return 5;
    if (size == "Huge" || size == "Gargantuan")
        return 6;
    return std::nullopt;
}

std::optional<std::string> creature_type(std::string_view srd_type)
{
    std::string text;
    for (char c : srd_type)
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto trim = [](std::string& s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
    };
    trim(text);
    // A swarm is as many Tiny creatures of one type: its last word names them, in
    // the plural.
    if (text.starts_with("swarm of ")) {
        text = text.substr(text.find_last_of(' ') + 1);
        if (text.ends_with("ies"))
            text.replace(text.size() - 3, 3, "y");
        else if (text.ends_with('s'))
            text.pop_back();
    }
    for (auto type : creature_types)
        if (text == type)
            return text;
    return std::nullopt;
}

std::string challenge_text(double cr)
{
    if (const char* fraction = content::ChallengeFraction(cr))
        return fraction;
    char buf[32];
    if (cr == std::floor(cr) && std::abs(cr) < 1e9)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(cr));
    else
        std::snprintf(buf, sizeof buf, "%g", cr);
    return buf;
}

int proficiency_bonus(double cr)
{
    if (cr < 5)
        return 2;
    if (cr >= 29)
        return 9;
    return 3 + static_cast<int>((cr - 5) / 4);
}

// The main attack is the first action, Multiattack aside, that has both a to-hit
// bonus and damage dice; all its damage entries add up (a dragon's bite and its
// acid). When no action has both:
// - the to-hit bonus is the first one given, else proficiency plus the better of
//   the Strength and Dexterity modifiers;
// - the damage is the first dice in parentheses in an action's text, else
//   1 to 2 + 4 x challenge (rounded up), about what one blow of that challenge does.
// A hit always deals at least 1, so a "1d4 - 1" bite rolls 1 to 3.
AttackNumbers main_attack(const Json& srd)
{
    const Json& actions = detail::array_at(srd, "actions");
    std::optional<AttackNumbers> found;
    std::optional<int> first_bonus;
    for (const Json& action : actions) {
        if (is_multiattack(action))
            continue;
        auto bonus = detail::integer_at(action, "attack_bonus");
        if (!bonus)
            continue;
        if (!first_bonus)
            first_bonus = bonus;
        if (auto range = action_range(action)) {
            found = AttackNumbers { *bonus, *range };
            break;
        }
    }
    if (!found) {
        double cr = detail::number_at(srd, "challenge_rating").value_or(0);
        int best = std::max(
            ability_modifier(score_at(srd, "strength")), ability_modifier(score_at(srd, "dexterity")));
        AttackNumbers numbers;
        numbers.test_hit_bonus = first_bonus.value_or(proficiency_bonus(cr) + best);
        std::optional<DamageRange> range;
        for (const Json& action : actions) {
            if (is_multiattack(action))
                continue;
            if ((range = range_in_text(detail::text_at(action, "desc"))))
                break;
        }
        numbers.damage
            = range.value_or(DamageRange { 1, 2 + 4 * static_cast<int>(std::ceil(std::max(0.0, cr))) });
        found = numbers;
    }
    found->damage.min = std::max(1, found->damage.min);
    found->damage.max = std::max(found->damage.min, found->damage.max);
    return *found;
}

DerivedNumbers derive_numbers(const Json& srd)
{
    DerivedNumbers n;
    n.armor_class = detail::integer_at(srd, "armor_class").value_or(10);
    n.bonus_init = ability_modifier(score_at(srd, "dexterity"));
    n.attack = main_attack(srd);
    n.cr = static_cast<float>(detail::number_at(srd, "challenge_rating").value_or(0));
    n.monster_height = size_height(detail::text_at(srd, "size")).value_or(3);
    return n;
}

} // namespace builder
