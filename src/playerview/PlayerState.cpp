#include "playerview/PlayerState.h"

#include "msg/Messages.h"
#include "platform/Messages.h"

#include <nlohmann/json.hpp>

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
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (c.kind == conditions::Kind::Exhaustion)
        text = msg::players::condition_level(text, c.level);
    return text;
}

} // namespace

std::string ToJson(const View& view)
{
    nlohmann::json order = nlohmann::json::array();
    bool current_shown = false;
    for (const Creature& c : view.order) {
        if (c.hidden)
            continue;
        nlohmann::json one
            = { { "key", c.key }, { "name", c.name }, { "picture", c.picture }, { "hero", c.hero } };
        if (!c.hero) {
            one["life"] = LifeText(c.life);
            if (view.bars)
                one["percent"] = c.life;
            nlohmann::json conds = nlohmann::json::array();
            for (const conditions::Condition& k : c.conditions)
                conds.push_back(ConditionText(k));
            one["conditions"] = std::move(conds);
        }
        bool current = !view.current.empty() && c.key == view.current;
        current_shown = current_shown || current;
        one["current"] = current;
        order.push_back(std::move(one));
    }
    nlohmann::json fallen = nlohmann::json::array();
    for (const Creature& c : view.fallen)
        if (!c.hidden)
            fallen.push_back(msg::players::falls(c.name));
    nlohmann::json out = { { "round", view.round }, { "order", std::move(order) },
        // The turn of a hidden monster marks nobody: the players must not learn it is there.
        { "current", current_shown ? nlohmann::json(view.current) : nlohmann::json(nullptr) },
        { "fallen", std::move(fallen) }, { "bars", view.bars },
        // The language of the texts, which the player page's own texts follow.
        { "lang", msg::Language() } };
    return out.dump();
}

} // namespace playerview
