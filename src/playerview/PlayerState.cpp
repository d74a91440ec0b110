#include "playerview/PlayerState.h"

#include "platform/Json.h"

namespace playerview {

const char* LifeWord(int life)
{
    if (life >= 100)
        return "Unhurt";
    if (life > 50)
        return "Hurt";
    if (life > 25)
        return "Bloodied";
    if (life > 0)
        return "Near death";
    return "";
}

namespace {

// "Poisoned", "Exhaustion 2": the rules' name, capitalised, with exhaustion's level.
std::string ConditionText(const conditions::Condition& c)
{
    std::string text = conditions::Name(c.kind);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (c.kind == conditions::Kind::Exhaustion)
        text += " " + std::to_string(c.level);
    return text;
}

} // namespace

std::string ToJson(const View& view)
{
    plat::Json order = plat::Json::Array();
    bool current_shown = false;
    for (const Creature& c : view.order) {
        if (c.hidden)
            continue;
        plat::Json& one = order.push(plat::Json::Object());
        one.set("key", c.key);
        one.set("name", c.name);
        one.set("picture", c.picture);
        one.set("hero", c.hero);
        if (!c.hero) {
            one.set("life", LifeWord(c.life));
            if (view.bars)
                one.set("percent", c.life);
            plat::Json& conds = one.set("conditions", plat::Json::Array());
            for (const conditions::Condition& k : c.conditions)
                conds.push(ConditionText(k));
        }
        bool current = !view.current.empty() && c.key == view.current;
        current_shown = current_shown || current;
        one.set("current", current);
    }
    plat::Json fallen = plat::Json::Array();
    for (const Creature& c : view.fallen)
        if (!c.hidden)
            fallen.push(c.name + " falls");
    plat::Json out;
    out.set("round", view.round);
    out.set("order", std::move(order));
    // The turn of a hidden monster marks nobody: the players must not learn it is there.
    out.set("current", current_shown ? plat::Json(view.current) : plat::Json(nullptr));
    out.set("fallen", std::move(fallen));
    out.set("bars", view.bars);
    return out.Dump();
}

} // namespace playerview
