#include "fight/StepNames.h"

#include "fight/Conditions.h"
#include "platform/Messages.h"

#include "msg/Messages.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace fight {

namespace {

using Args = std::vector<std::string>;
// A phrase reads one part of a name; a pattern says the whole in the language.
// Plain functions: every one is a captureless lambda or a function here.
using Phrase = std::optional<std::string> (*)(std::string_view);
using Say = std::string (*)(const Args&);

// A word of a step's name that is said in the language: nothing when the
// English is not such a word.
std::optional<std::string> Hit(std::string_view w)
{
    if (w == "weak hit")
        return msg::fight::step::weak_hit();
    if (w == "normal hit")
        return msg::fight::step::normal_hit();
    if (w == "heavy hit")
        return msg::fight::step::heavy_hit();
    return std::nullopt;
}

std::optional<std::string> Condition(std::string_view w)
{
    for (int k = 0; k < conditions::kCount; ++k)
        if (w == conditions::Name(static_cast<conditions::Kind>(k)))
            return conditions::Label(static_cast<conditions::Kind>(k));
    return std::nullopt;
}

std::optional<std::string> Type(std::string_view w)
{
    using namespace msg::numbers::type;
    static const std::pair<const char*, std::string (*)()> kTypes[] = { { "acid", acid },
        { "bludgeoning", bludgeoning }, { "cold", cold }, { "fire", fire }, { "force", force },
        { "lightning", lightning }, { "necrotic", necrotic }, { "piercing", piercing }, { "poison", poison },
        { "psychic", psychic }, { "radiant", radiant }, { "slashing", slashing }, { "thunder", thunder } };
    for (const auto& [english, said] : kTypes)
        if (w == english)
            return said();
    return std::nullopt;
}

bool Digits(std::string_view w)
{
    return !w.empty() && w.size() < 10 && w.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<std::string> Number(std::string_view w)
{
    return Digits(w) ? std::optional<std::string>(std::string(w)) : std::nullopt;
}

std::optional<std::string> Name(std::string_view w)
{
    return w.empty() ? std::nullopt : std::optional<std::string>(std::string(w));
}

// Whom a step was on: the board, several monsters, or one by its name.
std::optional<std::string> Target(std::string_view w)
{
    if (w == "the board")
        return msg::fight::step::the_board();
    constexpr std::string_view kMonsters = " monsters";
    if (w.size() > kMonsters.size() && w.substr(w.size() - kMonsters.size()) == kMonsters
        && Digits(w.substr(0, w.size() - kMonsters.size())))
        return msg::fight::step::monsters(std::stoi(std::string(w.substr(0, w.size() - kMonsters.size()))));
    return Name(w);
}

// One way the controls name a step: literal English and phrases, in turn.
struct Pattern {
    std::vector<std::pair<std::string_view, Phrase>> parts; // a literal when the phrase is empty
    Say say;
};

std::pair<std::string_view, Phrase> L(std::string_view text)
{
    return { text, nullptr };
}

std::pair<std::string_view, Phrase> P(Phrase phrase)
{
    return { {}, phrase };
}

// Matches the parts from part i at pos, trying every length of a phrase.
bool Match(const Pattern& p, std::size_t i, std::string_view label, std::size_t pos, Args& args)
{
    if (i == p.parts.size())
        return pos == label.size();
    const auto& [literal, phrase] = p.parts[i];
    if (!phrase)
        return label.substr(pos, literal.size()) == literal
            && Match(p, i + 1, label, pos + literal.size(), args);
    bool last = i + 1 == p.parts.size();
    for (std::size_t end = last ? label.size() : pos + 1; end <= label.size(); ++end) {
        if (auto said = phrase(label.substr(pos, end - pos))) {
            args.push_back(*said);
            if (Match(p, i + 1, label, end, args))
                return true;
            args.pop_back();
        }
    }
    return false;
}

int Int(const std::string& digits)
{
    return std::stoi(digits);
}

const std::vector<Pattern>& Patterns()
{
    using namespace msg::fight::step;
    static const std::vector<Pattern> all = {
        { { L("turn step") }, [](const Args&) { return turn_step(); } },
        { { L("new round") }, [](const Args&) { return new_round(); } },
        { { L("new fight") }, [](const Args&) { return new_fight(); } },
        { { L("generated encounter") }, [](const Args&) { return generated_encounter(); } },
        { { P(Condition), L(" for 1 round on "), P(Target) },
            [](const Args& a) { return condition_rounds(a[0], 1, a[1]); } },
        { { P(Condition), L(" for "), P(Number), L(" rounds on "), P(Target) },
            [](const Args& a) { return condition_rounds(a[0], Int(a[1]), a[2]); } },
        { { P(Condition), L(" until removed on "), P(Target) },
            [](const Args& a) { return condition_until(a[0], a[1]); } },
        { { P(Condition), L(" on "), P(Target) }, [](const Args& a) { return condition_on(a[0], a[1]); } },
        { { P(Condition), L(" off "), P(Target) }, [](const Args& a) { return condition_off(a[0], a[1]); } },
        { { P(Hit), L(" on "), P(Target) }, [](const Args& a) { return on(a[0], a[1]); } },
        { { L("healing of "), P(Number), L(" on "), P(Target) },
            [](const Args& a) { return healing(a[0], a[1]); } },
        { { P(Number), L(" "), P(Type), L(" on "), P(Target) },
            [](const Args& a) { return damage_type(a[0], a[1], a[2]); } },
        { { P(Number), L(" on "), P(Target) }, [](const Args& a) { return damage(a[0], a[1]); } },
        { { L("legendary action of "), P(Name) }, [](const Args& a) { return legendary(a[0]); } },
        { { L("encounter "), P(Name) }, [](const Args& a) { return encounter(a[0]); } },
        { { L("change on "), P(Target) }, [](const Args& a) { return change(a[0]); } },
        { { P(Name), L(" replaced by "), P(Name) }, [](const Args& a) { return replaced(a[0], a[1]); } },
        { { P(Name), L(" became "), P(Name) }, [](const Args& a) { return msg::fight::became(a[0], a[1]); } },
        { { P(Name), L(" joined") }, [](const Args& a) { return joined(a[0]); } },
        // A recharge's action keeps the stat block's English name.
        { { P(Name), L(" of "), P(Name) }, [](const Args& a) { return recharge(a[0], a[1]); } },
    };
    return all;
}

} // namespace

std::string StepText(const std::string& label)
{
    // English is what the names are stored in: shown as they are.
    if (msg::Language() == "en")
        return label;
    for (const Pattern& p : Patterns()) {
        Args args;
        if (Match(p, 0, label, 0, args))
            return p.say(args);
    }
    return label;
}

} // namespace fight
