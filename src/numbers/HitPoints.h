#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The numbers of a hit the table calls out ("12 fire"): hit points, damage types
// and the defences of a stat block against them. Plain functions over plain
// records, so the rules can be checked without a board.
namespace hitpoints {

enum class DamageType {
    None,
    Acid,
    Bludgeoning,
    Cold,
    Fire,
    Force,
    Lightning,
    Necrotic,
    Piercing,
    Poison,
    Psychic,
    Radiant,
    Slashing,
    Thunder,
};
inline constexpr int kTypeCount = 14; // None included

// "fire"; "" for None.
const char* TypeName(DamageType type);
// The same in the language in use ("fogo"), for the pad and what it says.
std::string TypeLabel(DamageType type);
// The type a word names, in any letter case, in English or in the language in
// use; nothing for another word.
std::optional<DamageType> TypeOf(std::string_view word);

// What a monster does against each damage type, read from the texts of its stat
// block ("fire", "bludgeoning, piercing, and slashing from nonmagical attacks").
struct Defences {
    std::vector<DamageType> immune;
    std::vector<DamageType> resistant;
    std::vector<DamageType> vulnerable;

    bool empty() const { return immune.empty() && resistant.empty() && vulnerable.empty(); }
};
// A type named anywhere in a text counts, qualified or not: at the table most
// attacks are the plain kind a qualifier ("from nonmagical attacks") speaks of.
Defences DefencesOf(
    std::string_view immunities, std::string_view resistances, std::string_view vulnerabilities);

enum class Effect { Normal, Resistant, Immune, Vulnerable };

struct Taken {
    int amount { 0 };
    Effect effect { Effect::Normal };
};
// Immune: none; resistant: half, rounded down; vulnerable: double. An untyped hit
// is taken whole.
Taken DamageTaken(int amount, DamageType type, const Defences& defences);
// "(resistant)", "(immune)", "(vulnerable)", or "" for a hit taken whole.
std::string EffectNote(Effect effect);

// What the pad was given: a number of points and, when typed after it, a type
// ("12 fire"). problem says why it was refused, and is empty when it was not.
struct Entry {
    int amount { 0 };
    DamageType type { DamageType::None };
    std::string problem;
};
inline constexpr int kMaxAmount = 9999;
// The text of the pad; chosen is the type picked beside it, which a typed type
// overrides.
Entry ParseEntry(std::string_view text, DamageType chosen = DamageType::None);
// The same rules for a number of hit points typed once for a monster.
Entry ParseHitPoints(std::string_view text);

// The hit points that open a stat block's text ("7 (2d6)"), or 0 when it has none.
int MaxFromStatBlock(std::string_view hit_points_text);

// The bar's whole percent for hit points: any life left shows as at least 1,
// and only full hit points show as 100.
int PercentOf(int hp, int max);
// The hit points a bar of life percent stands for, when the percentage hits
// moved it: never 0 while the bar shows life.
int HitPointsOf(int life, int max);

// "HP 5 / 7".
std::string HpText(int hp, int max);

} // namespace hitpoints
