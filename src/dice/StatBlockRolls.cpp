/*
 * Turns the text of a stat block into values that can be rolled, and rolls them with a die the
 * caller passes in. ActionsOf splits the text into lines and has FindAttack and DamageAt scan each
 * one; their finds come back as numbers with a caption. RollAttack and RollDamage keep no state
 * between calls, so the caller has to carry a critical hit over from the attack to the damage.
 */
#include "dice/StatBlockRolls.h"

#include "msg/Messages.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace statrolls {

namespace {

// A damage type as the text shows it, in the language in use; a word the
// table does not know stays as the stat block writes it.
std::string type_name(const std::string& type)
{
    // The table holds functions, not texts, so the word is fetched at the call, in the language in
    // use at that moment.
    static constexpr struct {
        std::string_view english;
        std::string (*shown)();
    } kTypes[] = {
        { "acid", msg::statblock::damage_acid },
        { "bludgeoning", msg::statblock::damage_bludgeoning },
        { "cold", msg::statblock::damage_cold },
        { "fire", msg::statblock::damage_fire },
        { "force", msg::statblock::damage_force },
        { "lightning", msg::statblock::damage_lightning },
        { "necrotic", msg::statblock::damage_necrotic },
        { "piercing", msg::statblock::damage_piercing },
        { "poison", msg::statblock::damage_poison },
        { "psychic", msg::statblock::damage_psychic },
        { "radiant", msg::statblock::damage_radiant },
        { "slashing", msg::statblock::damage_slashing },
        { "thunder", msg::statblock::damage_thunder },
    };
    for (const auto& t : kTypes)
        if (t.english == type)
            return t.shown();
    return type;
}

std::string signed_text(int n)
{
    // The sign is split from the number to get a space on both sides: 4 gives " + 4", -1 gives " -
    // 1" and 0 gives " + 0".
    return n < 0 ? " - " + std::to_string(-n) : " + " + std::to_string(n);
}

int to_int(const std::string& digits)
{
    // The stat blocks' numbers are small; a run of digits too long for a roll is none.
    return digits.size() > 4 ? -1 : std::stoi(digits);
}

bool is_digit(char c)
{
    // Compares ASCII directly, because bytes of non-ASCII text can be negative as char, and
    // std::isdigit is undefined for those without a cast.
    return c >= '0' && c <= '9';
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\n';
}

// The run of digits that starts at i, of at most `most` digits with no digit
// after them; empty when there is none.
std::string digits_at(const std::string& line, size_t i, size_t most)
{
    size_t end = i;
    while (end < line.size() && is_digit(line[end]))
        ++end;
    // A run that is too long is refused whole, not cut short: with `most` at 3, "1234" gives an
    // empty string, not "123".
    if (end == i || end - i > most)
        return {};
    return line.substr(i, end - i);
}

// The first "+4 to hit" of a line (a sign and one to three digits): the bonus.
bool FindAttack(const std::string& line, int& bonus)
{
    for (size_t at = line.find(" to hit"); at != std::string::npos; at = line.find(" to hit", at + 1)) {
        // Walks back over the digits before " to hit". In "+4 to hit" `at` is 2 and `begin` stops
        // at 1, so the substring of at - begin + 1 = 2 characters is "+4", sign included, and stoi
        // gives 4. A match with no sign, or with more than three digits, is passed over and the
        // search goes on.
        size_t begin = at;
        while (begin > 0 && is_digit(line[begin - 1]))
            --begin;
        if (begin == at || at - begin > 3 || begin == 0 || (line[begin - 1] != '+' && line[begin - 1] != '-'))
            continue;
        bonus = std::stoi(line.substr(begin - 1, at - begin + 1));
        return true;
    }
    return false;
}

// A damage expression "5 (1d6 + 2) slashing" whose opening bracket stands at
// `open`: its parts as written, and where it ends; false when none stands there.
struct Written {
    std::string average, count, sides, sign, bonus, type;
    size_t end { 0 };
};

bool DamageAt(const std::string& line, size_t open, Written& w)
{
    // The average: up to four digits just before " (".
    if (open < 2 || line[open - 1] != ' ' || !is_digit(line[open - 2]))
        return false;
    // For "5 (1d6 + 2) slashing damage", `open` is 2. The parts become average "5", count "1",
    // sides "6", sign "+", bonus "2" and type "slashing"; w.end is first 11, just past the
    // bracket, then 20, just past the type.
    size_t begin = open - 1;
    while (begin > 0 && is_digit(line[begin - 1]) && open - 1 - begin < 4)
        --begin;
    w.average = line.substr(begin, open - 1 - begin);
    size_t i = open + 1;
    w.count = digits_at(line, i, 3);
    i += w.count.size();
    if (w.count.empty() || i >= line.size() || line[i] != 'd')
        return false;
    w.sides = digits_at(line, ++i, 3);
    if (w.sides.empty())
        return false;
    i += w.sides.size();
    size_t j = i;
    while (j < line.size() && is_space(line[j]))
        ++j;
    // ActionsOf passes the same Written for each bracket of a line, so a bonus from the previous
    // match must not linger.
    w.sign.clear();
    w.bonus.clear();
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) {
        size_t k = j + 1;
        while (k < line.size() && is_space(line[k]))
            ++k;
        std::string bonus = digits_at(line, k, 3);
        // `i` moves past the bonus only when digits and the closing bracket follow the sign.
        // Otherwise it stays right after the sides, and the test for ')' below turns down text
        // such as "(1d6 + x)".
        if (!bonus.empty() && k + bonus.size() < line.size() && line[k + bonus.size()] == ')') {
            w.sign = std::string(1, line[j]);
            w.bonus = bonus;
            i = k + bonus.size();
        }
    }
    if (i >= line.size() || line[i] != ')')
        return false;
    w.end = ++i;
    // The type: one lowercase word, when "damage" follows it.
    w.type.clear();
    size_t word = i;
    while (word < line.size() && is_space(line[word]))
        ++word;
    size_t word_end = word;
    while (word_end < line.size() && line[word_end] >= 'a' && line[word_end] <= 'z')
        ++word_end;
    size_t after = word_end;
    while (after < line.size() && is_space(line[after]))
        ++after;
    if (word > i && word_end > word && after > word_end && line.compare(after, 6, "damage") == 0) {
        w.type = line.substr(word, word_end - word);
        w.end = word_end;
    }
    return true;
}

} // namespace

std::vector<Action> ActionsOf(std::string_view entries)
{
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
        a.has_attack = FindAttack(line, a.attack_bonus);
        Written d;
        for (size_t from = 0, open; (open = line.find('(', from)) != std::string::npos;) {
            if (!DamageAt(line, open, d)) {
                from = open + 1;
                continue;
            }
            // The search position moves on before the checks below, so a roll they drop, such as
            // "0d6", is not found again in an endless loop.
            from = d.end;
            Damage roll;
            roll.count = to_int(d.count);
            roll.sides = to_int(d.sides);
            if (roll.count <= 0 || roll.sides <= 0)
                continue;
            // The check is needed because stoi throws on an empty string; without a written bonus,
            // roll.bonus stays 0.
            if (!d.bonus.empty())
                roll.bonus = to_int(d.bonus) * (d.sign == "-" ? -1 : 1);
            roll.type = d.type;
            // The caption is put together again from the parts, which evens out the spacing and
            // translates the type. roll.type keeps the word from the text, since type_name looks
            // it up in English.
            roll.text = d.average + " (" + d.count + "d" + d.sides
                + (d.bonus.empty() ? std::string() : " " + d.sign + " " + d.bonus) + ")"
                + (roll.type.empty() ? std::string() : " " + type_name(roll.type));
            a.damage.push_back(std::move(roll));
        }
        if (a.has_attack || !a.damage.empty())
            out.push_back(std::move(a));
    }
    return out;
}

std::string AttackText(int bonus)
{
    return msg::dice::to_hit((bonus < 0 ? "-" : "+") + std::to_string(bonus < 0 ? -bonus : bonus));
}

AttackRoll RollAttack(int bonus, int mode, const Die& die)
{
    AttackRoll r;
    r.natural = die(20);
    if (mode == 0 || mode == 1) {
        r.other = die(20);
        // The swap makes `natural` the die that counts and `other` the one set aside. With
        // advantage, 7 then 15 becomes natural 15 and other 7, and a bonus of 4 gives 19. A tie
        // needs no swap. The total and the tests for 20 and 1 below must come after this, as they
        // judge the kept die.
        bool keep_other = mode == 0 ? r.other > r.natural : r.other < r.natural;
        if (keep_other)
            std::swap(r.natural, r.other);
    }
    r.total = r.natural + bonus;
    std::string kept
        = r.natural == 20 || r.natural == 1 ? msg::dice::natural(r.natural) : std::to_string(r.natural);
    std::string dice = r.other ? msg::dice::kept_not(kept, r.other) : kept;
    r.text = std::to_string(r.total) + " (" + dice + signed_text(bonus) + ")";
    if (r.natural == 20)
        r.text = msg::dice::result_critical(r.text);
    else if (r.natural == 1)
        r.text = msg::dice::result_miss(r.text);
    return r;
}

DamageRoll RollDamage(const Damage& damage, bool critical, const Die& die)
{
    DamageRoll r;
    // Only the dice double: a critical 2d6 + 3 rolls four dice, and rolls of 1, 2, 3 and 4 give 10
    // + 3 = 13.
    int count = damage.count * (critical ? 2 : 1);
    std::string rolls;
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        int v = die(damage.sides);
        sum += v;
        // Single rolls are listed for up to six dice, counted after doubling, so a critical 4d6
        // shows just "8d6" and its total.
        if (count <= 6)
            rolls += (i == 0 ? "" : " + ") + std::to_string(v);
    }
    r.total = std::max(0, sum + damage.bonus);
    std::string dice = std::to_string(count) + "d" + std::to_string(damage.sides);
    r.text = std::to_string(r.total) + (damage.type.empty() ? "" : " " + type_name(damage.type)) + " (" + dice
        + (rolls.empty() ? "" : ": " + rolls) + (damage.bonus ? signed_text(damage.bonus) : "") + ")";
    if (critical)
        r.text = msg::dice::result_critical(r.text);
    return r;
}

} // namespace statrolls
