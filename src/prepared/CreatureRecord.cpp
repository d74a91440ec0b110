/*
 * Holds the rules for a creature's record and the small lookups they rest on. Problem runs through
 * the rules in a fixed order and returns the sentence for the first one broken, so a record with
 * several faults shows them one after the other. Challenge ratings and resistance classes are
 * lists whose positions serve as option or class numbers, so their order matters to callers.
 */
#include "prepared/CreatureRecord.h"

#include "msg/Messages.h"

#include <algorithm>
#include <cmath>

namespace creatures {

namespace { } // namespace

const std::vector<float>& Challenges()
{
    static const std::vector<float> all = [] {
        // Four ratings from 0 to 1/2 come first, so a whole rating n stands at index n + 3: rating
        // 5 is at index 8, and the list has 34 entries.
        std::vector<float> v { 0.f, 0.125f, 0.25f, 0.5f };
        for (int cr = 1; cr <= 30; ++cr)
            v.push_back(static_cast<float>(cr));
        return v;
    }();
    return all;
}

// Compares with a small tolerance, as a rating may have been through text. The closest ratings are
// 0.125 apart, so no value can match two.
int ChallengeIndex(float cr)
{
    const auto& all = Challenges();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::fabs(all[i] - cr) < 1e-4f)
            return static_cast<int>(i);
    return -1;
}

const char* ClassName(int monster_class)
{
    static const char* const names[] = { "basic", "average", "superior", "epic", "legendary" };
    return monster_class >= 0 && monster_class < kClassCount ? names[monster_class] : "";
}

int ClassOf(std::string_view name)
{
    for (int k = 0; k < kClassCount; ++k)
        if (name == ClassName(k))
            return k;
    return -1;
}

bool IsValidId(std::string_view id)
{
    return !id.empty() && id.size() <= kMaxId && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_';
    });
}

// Takes off spaces only; tabs and line breaks stay. A text of nothing but spaces becomes empty.
std::string Trimmed(std::string_view text)
{
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

std::string Problem(const Creature& c, const std::vector<std::string>& pictures)
{
    if (!IsValidId(c.id))
        return msg::prepared::problem::no_id();
    // A name made only of spaces counts as no name, so this comes before the rule on blanks at the
    // ends.
    if (Trimmed(c.name).empty())
        return msg::prepared::problem::no_name();
    if (CharCount(c.name) > kMaxName)
        return msg::prepared::problem::name_long(kMaxName);
    if (!IsPlainLine(c.name) || c.name != Trimmed(c.name))
        return NameProblem(c.name);
    if (ChallengeIndex(c.cr) < 0)
        return msg::prepared::problem::challenge();
    if (c.armor_class < kMinArmorClass || c.armor_class > kMaxArmorClass)
        return msg::prepared::problem::armor_class(kMinArmorClass, kMaxArmorClass);
    if (c.bonus_init < kMinBonusInit || c.bonus_init > kMaxBonusInit)
        return msg::prepared::problem::initiative_bonus(kMinBonusInit, kMaxBonusInit);
    if (c.test_hit_bonus < kMinTestHit || c.test_hit_bonus > kMaxTestHit)
        return msg::prepared::problem::attack_bonus(kMinTestHit, kMaxTestHit);
    // With the least damage not above the most, these two bounds hold both within 0 to kMaxDamage.
    // The form's unreadable numbers, INT_MAX as least or INT_MIN as most, fail here.
    if (c.min_dmg < 0 || c.max_dmg > kMaxDamage || c.min_dmg > c.max_dmg)
        return msg::prepared::problem::damage(kMaxDamage);
    if (c.hit_points < 0 || c.hit_points > kMaxHitPoints)
        return msg::prepared::problem::hit_points(kMaxHitPoints);
    if (c.monster_class < 0 || c.monster_class >= kClassCount)
        return msg::prepared::problem::resistance_class();
    // A binary search, so the pictures must come sorted, or a valid icon may be refused.
    if (!std::binary_search(pictures.begin(), pictures.end(), c.icon))
        return msg::prepared::problem::picture();
    if (CharCount(c.stat_block) > kMaxStatBlock)
        return msg::prepared::problem::stat_block_long(kMaxStatBlock);
    if (!IsPlainText(c.stat_block)) {
        // Names the refused character when FirstRefused gives one, and otherwise falls back to the
        // general sentence.
        std::string refused = FirstRefused(c.stat_block, true);
        return refused.empty() ? msg::prepared::problem::stat_block_characters()
                               : msg::prepared::problem::stat_block_character(refused);
    }
    return {};
}

} // namespace creatures
