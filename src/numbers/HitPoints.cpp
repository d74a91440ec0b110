/*
 * Turns typed text and stat block text into amounts and damage types, works out what a hit does
 * against a set of defences, and converts between hit points and the whole percent of a bar. Typed
 * text is trimmed, split into number and type word, and checked; a refusal travels back as text in
 * Entry::problem, with the amount left at 0. Nothing is kept between calls, so the functions can
 * be called in whatever order suits.
 */
#include "numbers/HitPoints.h"

#include "msg/Messages.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace hitpoints {

namespace {

// Indexed by the value of DamageType, so the order must follow the enum. The empty name at 0
// stands for None, and the searches below start at 1 because an empty name would be found in every
// text.
constexpr std::array<const char*, kTypeCount> kNames { "", "acid", "bludgeoning", "cold", "fire", "force",
    "lightning", "necrotic", "piercing", "poison", "psychic", "radiant", "slashing", "thunder" };

std::string lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for a negative char other than
    // EOF, which bytes beyond ASCII can be.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The types a text names as whole words.
std::vector<DamageType> named_in(std::string_view text)
{
    std::vector<DamageType> out;
    std::string words = lower(text);
    for (int t = 1; t < kTypeCount; ++t) {
        std::string_view name = kNames[static_cast<size_t>(t)];
        // A hit inside a longer word does not end the search, since the same name may stand alone
        // further on: "scolding, cold" fails at the first "cold" and succeeds at the second. The
        // break then keeps each type to one entry.
        for (size_t at = words.find(name); at != std::string::npos; at = words.find(name, at + 1)) {
            bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(words[at - 1]));
            size_t end = at + name.size();
            bool ends = end == words.size() || !std::isalpha(static_cast<unsigned char>(words[end]));
            if (starts && ends) {
                out.push_back(static_cast<DamageType>(t));
                break;
            }
        }
    }
    return out;
}

bool has(const std::vector<DamageType>& list, DamageType t)
{
    return std::find(list.begin(), list.end(), t) != list.end();
}

// A whole number of the pad: digits only, with an optional sign so that a minus
// is refused for what it is. Too many digits read as too large, never overflow.
struct Number {
    bool ok { false };
    bool negative { false };
    long long value { 0 };
};

Number number_of(std::string_view text)
{
    Number n;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        n.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign ends here with ok still false, so it reads as no number.
    if (text.empty())
        return n;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return n;
        // The cap is applied at every digit, so the next multiplication by ten stays far inside
        // long long, and a capped value is still above kMaxAmount and gets refused as too large.
        n.value = std::min<long long>(n.value * 10 + (c - '0'), 1'000'000'000'000LL);
    }
    n.ok = true;
    return n;
}

// What is typed: the damage, or its hit points.
enum class Amount { Damage, HitPoints };

Entry amount_entry(std::string_view number_text, Amount what)
{
    using namespace msg::numbers::problem;
    bool damage = what == Amount::Damage;
    Entry e;
    Number n = number_of(number_text);
    // The order decides which reason is given: "-0" is refused for its minus, not for being zero.
    // An accepted amount lies from 1 to kMaxAmount, which makes the narrowing to int lossless.
    if (!n.ok) {
        e.problem = damage ? not_number_damage(number_text) : not_number_hp(number_text);
    } else if (n.negative) {
        e.problem = damage ? minus_damage() : minus_hp();
    } else if (n.value == 0) {
        e.problem = damage ? zero_damage() : zero_hp();
    } else if (n.value > kMaxAmount) {
        e.problem = at_most(kMaxAmount);
    } else {
        e.amount = static_cast<int>(n.value);
    }
    return e;
}

} // namespace

const char* TypeName(DamageType type)
{
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : "";
}

std::string TypeLabel(DamageType type)
{
    using namespace msg::numbers::type;
    // Holds functions, not texts, so each call asks for the wording anew. There is no entry for
    // None, hence the index i - 1, and the order must follow the enum here too.
    static std::string (*const said[])() = { acid, bludgeoning, cold, fire, force, lightning, necrotic,
        piercing, poison, psychic, radiant, slashing, thunder };
    auto i = static_cast<size_t>(type);
    return i >= 1 && i < kNames.size() ? said[i - 1]() : std::string();
}

std::optional<DamageType> TypeOf(std::string_view word)
{
    std::string w = lower(trimmed(word));
    // None can't be typed: the loop skips it, and a word matching no type gives nullopt, which
    // ParseEntry turns into a refusal.
    for (int t = 1; t < kTypeCount; ++t)
        if (w == kNames[static_cast<size_t>(t)] || w == lower(TypeLabel(static_cast<DamageType>(t))))
            return static_cast<DamageType>(t);
    return std::nullopt;
}

Defences DefencesOf(
    std::string_view immunities, std::string_view resistances, std::string_view vulnerabilities)
{
    return { named_in(immunities), named_in(resistances), named_in(vulnerabilities) };
}

Taken DamageTaken(int amount, DamageType type, const Defences& d)
{
    // A negative amount counts as 0, so a hit can't raise hit points.
    amount = std::max(amount, 0);
    if (type == DamageType::None)
        return { amount, Effect::Normal };
    // Immunity is tested first and wins over the other two lists.
    if (has(d.immune, type))
        return { 0, Effect::Immune };
    // Both on one type cancel out, as the rules apply one after the other.
    bool resistant = has(d.resistant, type);
    bool vulnerable = has(d.vulnerable, type);
    // Halving comes before doubling, so an odd hit loses a point: 7 becomes 3, then 6.
    if (resistant && vulnerable)
        return { amount / 2 * 2, Effect::Normal };
    if (resistant)
        return { amount / 2, Effect::Resistant };
    if (vulnerable)
        return { amount * 2, Effect::Vulnerable };
    return { amount, Effect::Normal };
}

std::string EffectNote(Effect effect)
{
    switch (effect) {
    case Effect::Resistant:
        return msg::numbers::resistant();
    case Effect::Immune:
        return msg::numbers::immune();
    case Effect::Vulnerable:
        return msg::numbers::vulnerable();
    case Effect::Normal:
        break;
    }
    return "";
}

Entry ParseEntry(std::string_view text, DamageType chosen)
{
    text = trimmed(text);
    if (text.empty()) {
        Entry e;
        e.problem = msg::numbers::problem::type_number();
        return e;
    }
    // "12 fire": the number, then a type word.
    size_t blank = text.find_first_of(" \t");
    std::string_view number = text.substr(0, blank);
    std::string_view word
        = blank == std::string_view::npos ? std::string_view() : trimmed(text.substr(blank));
    Entry e = amount_entry(number, Amount::Damage);
    if (!e.problem.empty())
        return e;
    e.type = chosen;
    if (!word.empty()) {
        auto type = TypeOf(word);
        if (!type) {
            // The number was already accepted; it is cleared so that a refused entry carries no
            // amount.
            e.amount = 0;
            e.problem = msg::numbers::problem::not_type(word);
            return e;
        }
        e.type = *type;
    }
    return e;
}

Entry ParseHitPoints(std::string_view text)
{
    text = trimmed(text);
    if (text.empty()) {
        Entry e;
        e.problem = msg::numbers::problem::type_hp();
        return e;
    }
    // The text goes in whole, so anything after the number, as in "7 fire", makes it refused.
    return amount_entry(text, Amount::HitPoints);
}

int MaxFromStatBlock(std::string_view text)
{
    text = trimmed(text);
    long long value = 0;
    size_t i = 0;
    // Reading stops at the first non-digit, so "7 (2d6)" gives 7. The bound is 999900: one more
    // digit can't overflow, and a number that passes it comes back as 0, the same as no number.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value <= kMaxAmount * 100;
         ++i)
        value = value * 10 + (text[i] - '0');
    return i == 0 || value > kMaxAmount * 100 ? 0 : static_cast<int>(value);
}

int PercentOf(int hp, int max)
{
    if (max <= 0 || hp <= 0)
        return 0;
    if (hp >= max)
        return 100;
    // Rounds up, so 5 of 7 is 506 / 7 = 72. For 299 of 300 that would reach 100, and the clamp
    // holds it at 99 because the monster is hurt.
    long long up = (static_cast<long long>(hp) * 100 + max - 1) / max;
    return static_cast<int>(std::clamp<long long>(up, 1, 99));
}

int HitPointsOf(int life, int max)
{
    if (max <= 0 || life <= 0)
        return 0;
    if (life >= 100)
        return max;
    // Rounds to the nearest point: 72 percent of 7 is 554 / 100 = 5. At 1 percent of 7 the
    // division gives 0, which the clamp lifts to 1.
    long long hp = (static_cast<long long>(max) * life + 50) / 100;
    return static_cast<int>(std::clamp<long long>(hp, 1, max));
}

std::string HpText(int hp, int max)
{
    return msg::numbers::hp(hp, max);
}

} // namespace hitpoints
