#include "fight/FightState.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

namespace fight {

namespace {

using nlohmann::json;

constexpr int kVersion = 1;
// Stored texts come from the user's own browser, but a damaged one must not
// make the app hang or allocate without end.
constexpr size_t kMaxConditions = conditions::kCount;
constexpr size_t kMaxName = 200;
constexpr size_t kMaxCreatureId = 32;
constexpr int kMaxHitPoints = 999999;
constexpr size_t kMaxRecharging = 8;

int int_of(const json& j, const char* key, int fallback, int lo = INT_MIN, int hi = INT_MAX)
{
    if (!j.is_object())
        return fallback;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer())
        return fallback;
    auto v = it->get<long long>();
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

bool bool_of(const json& j, const char* key)
{
    if (!j.is_object())
        return false;
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

std::string text_of(const json& j, const char* key)
{
    if (!j.is_object())
        return {};
    auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return {};
    std::string s = it->get<std::string>();
    if (s.size() > kMaxName)
        s.resize(kMaxName);
    return s;
}

json to_json(const TurnKey& k)
{
    return { { "id", k.id }, { "init", k.initiative }, { "bonus", k.bonus }, { "place", k.place } };
}

TurnKey turn_of(const json& j)
{
    return { int_of(j, "id", 0), int_of(j, "init", 0), int_of(j, "bonus", 0), int_of(j, "place", 0) };
}

json to_json(const State& s)
{
    json cells = json::array();
    for (const Cell& c : s.cells) {
        json conds = json::array();
        for (const conditions::Condition& k : c.conditions)
            conds.push_back({ { "kind", static_cast<int>(k.kind) }, { "level", k.level },
                { "rounds", k.rounds }, { "since", k.since } });
        json cell = { { "shown", c.shown }, { "monster", c.monster }, { "name", c.name }, { "life", c.life },
            { "init", c.initiative }, { "number", c.number }, { "conditions", std::move(conds) } };
        // Written only for a creature, so a catalogue fight reads as before.
        if (!c.creature.empty())
            cell["creature"] = c.creature;
        // Written only once hit points were typed, likewise.
        if (c.hp > 0)
            cell["hp"] = c.hp;
        if (c.hp_max > 0)
            cell["hpMax"] = c.hp_max;
        if (c.legendary_spent > 0)
            cell["legendarySpent"] = c.legendary_spent;
        if (!c.recharging.empty())
            cell["recharging"] = c.recharging;
        cells.push_back(std::move(cell));
    }
    json numbers = json::object();
    for (const auto& [name, n] : s.numbers)
        numbers[name] = n;
    json out = { { "cells", std::move(cells) }, { "numbers", std::move(numbers) }, { "round", s.round } };
    if (s.turn)
        out["turn"] = to_json(*s.turn);
    return out;
}

State state_of(const json& j)
{
    State s;
    if (!j.is_object())
        return s;
    // A condition stored before its rounds were counted by the round counter
    // counts from the stored round.
    int round = int_of(j, "round", 0, 0);
    if (auto it = j.find("cells"); it != j.end() && it->is_array()) {
        for (size_t i = 0; i < s.cells.size() && i < it->size(); ++i) {
            const json& c = (*it)[i];
            Cell& cell = s.cells[i];
            cell.shown = bool_of(c, "shown");
            cell.monster = int_of(c, "monster", -1, -1);
            cell.name = text_of(c, "name");
            cell.life = int_of(c, "life", 100, 1, 100);
            cell.initiative = int_of(c, "init", 0);
            cell.number = int_of(c, "number", 0, 0);
            if (c.is_object())
                if (auto conds = c.find("conditions"); conds != c.end() && conds->is_array())
                    for (const json& k : *conds) {
                        int kind = int_of(k, "kind", -1);
                        if (kind < 0 || kind >= conditions::kCount
                            || cell.conditions.size() >= kMaxConditions)
                            continue;
                        auto as_kind = static_cast<conditions::Kind>(kind);
                        if (conditions::Find(cell.conditions, as_kind))
                            continue;
                        int level = as_kind == conditions::Kind::Exhaustion
                            ? int_of(k, "level", 1, 1, conditions::kMaxExhaustion)
                            : 0;
                        cell.conditions.push_back({ as_kind, level, int_of(k, "rounds", 0, 0, 9999),
                            int_of(k, "since", round, 0, std::max(round, 1)) });
                    }
            cell.creature = text_of(c, "creature");
            cell.hp = int_of(c, "hp", 0, 0, kMaxHitPoints);
            cell.hp_max = int_of(c, "hpMax", 0, 0, kMaxHitPoints);
            cell.legendary_spent = int_of(c, "legendarySpent", 0, 0, 99);
            if (c.is_object())
                if (auto r = c.find("recharging"); r != c.end() && r->is_array())
                    for (const json& name : *r)
                        if (name.is_string() && cell.recharging.size() < kMaxRecharging)
                            cell.recharging.push_back(name.get<std::string>().substr(0, kMaxName));
            if (cell.creature.size() > kMaxCreatureId)
                cell.creature.clear();
            if (cell.monster < 0 && cell.creature.empty())
                cell.shown = false;
        }
    }
    if (auto it = j.find("numbers"); it != j.end() && it->is_object())
        for (auto n = it->begin(); n != it->end(); ++n)
            if (n.value().is_number_integer() && n.key().size() <= kMaxName)
                s.numbers[n.key()] = std::max(0, int_of(*it, n.key().c_str(), 0));
    s.round = round;
    if (auto it = j.find("turn"); it != j.end() && it->is_object())
        s.turn = turn_of(*it);
    return s;
}

} // namespace

bool ActsBefore(const TurnKey& a, const TurnKey& b)
{
    if (a.initiative != b.initiative)
        return a.initiative > b.initiative;
    if (a.bonus != b.bonus)
        return a.bonus > b.bonus;
    return a.place < b.place;
}

std::string DisplayName(const State& state, int cell_index)
{
    if (cell_index < 0 || cell_index >= static_cast<int>(state.cells.size()))
        return {};
    const Cell& c = state.cells[static_cast<size_t>(cell_index)];
    auto it = state.numbers.find(c.name);
    if (c.number > 0 && it != state.numbers.end() && it->second > 1)
        return c.name + " " + std::to_string(c.number);
    return c.name;
}

std::string ToJson(const Saved& saved)
{
    json history = json::array();
    for (const Step& step : saved.history)
        history.push_back({ { "label", step.label }, { "before", to_json(step.before) } });
    json out = { { "v", kVersion }, { "state", to_json(saved.state) }, { "history", std::move(history) } };
    // Names are checked where they are typed; a stray byte must still not stop the save.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<Saved> FromJson(std::string_view text)
{
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || int_of(j, "v", 0) != kVersion || !j.contains("state")
        || !j["state"].is_object())
        return std::nullopt;
    Saved saved;
    saved.state = state_of(j["state"]);
    if (auto it = j.find("history"); it != j.end() && it->is_array()) {
        size_t skip = it->size() > kMaxHistory ? it->size() - kMaxHistory : 0;
        for (size_t i = skip; i < it->size(); ++i) {
            const json& step = (*it)[i];
            if (!step.is_object() || !step.contains("before") || !step["before"].is_object())
                continue;
            saved.history.push_back({ text_of(step, "label"), state_of(step["before"]) });
        }
    }
    return saved;
}

std::string HeroesToJson(const std::vector<Hero>& heroes)
{
    json out = json::array();
    for (const Hero& h : heroes)
        out.push_back({ { "name", h.name }, { "init", h.initiative } });
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::vector<Hero>> HeroesFromJson(std::string_view text)
{
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_array())
        return std::nullopt;
    std::vector<Hero> heroes;
    for (const json& h : j) {
        std::string name = text_of(h, "name");
        if (name.empty() || heroes.size() >= static_cast<size_t>(kMaxHeroes))
            continue;
        heroes.push_back({ name, int_of(h, "init", 0, -99, 999) });
    }
    return heroes;
}

} // namespace fight
