/*
 * Turns a View into the JSON text for the players' page, and a life number into words. ToJson()
 * walks the order once, skipping hidden creatures and noting whether the current one was among
 * those written, then adds the names of the visible fallen. The current key goes out only if that
 * walk wrote its creature.
 */
#include "playerview/PlayerState.h"

#include "msg/Messages.h"
#include "platform/Json.h"
#include "platform/Messages.h"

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

std::string LifeText(int life)
{
    // The bounds are the same as in LifeWord(), so a change to one belongs in both: 50 is
    // bloodied, 51 is hurt.
    if (life >= 100)
        return msg::players::unhurt();
    if (life > 50)
        return msg::players::hurt();
    if (life > 25)
        return msg::players::bloodied();
    if (life > 0)
        return msg::players::near_death();
    return "";
}

namespace {

// "Poisoned", "Exhaustion 2": the rules' name, capitalised, with exhaustion's level.
std::string ConditionText(const conditions::Condition& c)
{
    std::string text = conditions::Label(c.kind);
    // The empty check guards text[0]. Only a plain a to z is raised, so a label starting with any
    // other character stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (c.kind == conditions::Kind::Exhaustion)
        text = msg::players::condition_level(text, c.level);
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
        // push() gives back the element inside the array, so the set() calls below fill it in
        // place.
        plat::Json& one = order.push(plat::Json::Object());
        one.set("key", c.key);
        one.set("name", c.name);
        one.set("picture", c.picture);
        one.set("hero", c.hero);
        // A hero's entry has no life, percent or conditions fields at all, rather than empty ones.
        if (!c.hero) {
            one.set("life", LifeText(c.life));
            if (view.bars)
                one.set("percent", c.life);
            plat::Json& conds = one.set("conditions", plat::Json::Array());
            for (const conditions::Condition& k : c.conditions)
                conds.push(ConditionText(k));
        }
        // Before the first round the current key is empty; without the first test, a creature with
        // an empty key would count as current.
        bool current = !view.current.empty() && c.key == view.current;
        current_shown = current_shown || current;
        one.set("current", current);
    }
    plat::Json fallen = plat::Json::Array();
    for (const Creature& c : view.fallen)
        if (!c.hidden)
            fallen.push(msg::players::falls(c.name));
    plat::Json out;
    out.set("round", view.round);
    out.set("order", std::move(order));
    // The turn of a hidden monster marks nobody: the players must not learn it is there.
    out.set("current", current_shown ? plat::Json(view.current) : plat::Json(nullptr));
    out.set("fallen", std::move(fallen));
    out.set("bars", view.bars);
    // The language of the texts, which the player page's own texts follow.
    out.set("lang", msg::Language());
    return out.Dump();
}

} // namespace playerview
