#include "prepared/CreatureRecord.h"

#include <algorithm>
#include <cmath>

namespace creatures {

namespace {

std::string Range(const char* what, int lo, int hi)
{
    return std::string(what) + " is a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)
        + ".";
}

} // namespace

const std::vector<float>& Challenges()
{
    static const std::vector<float> all = [] {
        std::vector<float> v { 0.f, 0.125f, 0.25f, 0.5f };
        for (int cr = 1; cr <= 30; ++cr)
            v.push_back(static_cast<float>(cr));
        return v;
    }();
    return all;
}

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
        return "The creature has no valid id.";
    if (Trimmed(c.name).empty())
        return "Give the creature a name.";
    if (CharCount(c.name) > kMaxName)
        return "The name is too long: " + std::to_string(kMaxName) + " characters at most.";
    if (!IsPlainLine(c.name) || c.name != Trimmed(c.name))
        return NameProblem(c.name);
    if (ChallengeIndex(c.cr) < 0)
        return "The challenge is one of 0, 1/8, 1/4, 1/2 or 1 to 30.";
    if (c.armor_class < kMinArmorClass || c.armor_class > kMaxArmorClass)
        return Range("The armour class", kMinArmorClass, kMaxArmorClass);
    if (c.bonus_init < kMinBonusInit || c.bonus_init > kMaxBonusInit)
        return Range("The initiative bonus", kMinBonusInit, kMaxBonusInit);
    if (c.test_hit_bonus < kMinTestHit || c.test_hit_bonus > kMaxTestHit)
        return Range("The attack bonus", kMinTestHit, kMaxTestHit);
    if (c.min_dmg < 0 || c.max_dmg > kMaxDamage || c.min_dmg > c.max_dmg)
        return "The damage is two whole numbers from 0 to " + std::to_string(kMaxDamage)
            + ", the least first.";
    if (c.hit_points < 0 || c.hit_points > kMaxHitPoints)
        return "The hit points are a whole number from 1 to " + std::to_string(kMaxHitPoints)
            + ", or left empty.";
    if (c.monster_class < 0 || c.monster_class >= kClassCount)
        return "The resistance class is basic, average, superior, epic or legendary.";
    if (!std::binary_search(pictures.begin(), pictures.end(), c.icon))
        return "The picture is not one of the app's pictures.";
    if (CharCount(c.stat_block) > kMaxStatBlock)
        return "The stat block is too long: " + std::to_string(kMaxStatBlock) + " characters at most.";
    if (!IsPlainText(c.stat_block)) {
        std::string refused = FirstRefused(c.stat_block, true);
        return "The stat block holds a character it cannot have" + (refused.empty() ? "" : ": " + refused)
            + ".";
    }
    return {};
}

} // namespace creatures
