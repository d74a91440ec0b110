/*
 * Turns a fight and the heroes' list into JSON text and back, and settles who acts first and what
 * name a creature shows. Writing nests one state inside another: ToJson writes the current state
 * and then, for each undo step, the state before it, all through the same to_json. Reading goes
 * back through state_of, where int_of, bool_of and text_of bring single values into range, so one
 * damaged field costs only itself. Only a text of the wrong overall shape is refused. Nothing is
 * kept between calls, but the key names written and read must change together.
 */
#include "fight/FightState.h"

#include "platform/Json.h"

#include <algorithm>
#include <climits>

namespace fight {

namespace {

using plat::Json;

// Reading asks for exactly this number, so raising it makes every fight stored before count as
// unreadable.
constexpr int kVersion = 1;
// Stored texts come from the user's own browser, but a damaged one must not
// make the app hang or allocate without end.
constexpr size_t kMaxConditions = conditions::kCount;
// Counted in bytes, not in characters.
constexpr size_t kMaxName = 200;
constexpr size_t kMaxCreatureId = 32;
constexpr int kMaxHitPoints = 999999;
constexpr size_t kMaxRecharging = 8;

// An integer out of range moves to the nearer bound, while a value that is missing or no integer
// gives the fallback as it is, unclamped. So a caller's fallback must itself lie within lo to hi.
int int_of(const Json& j, const char* key, int fallback, int lo = INT_MIN, int hi = INT_MAX)
{
    const Json& v = j[key];
    if (!v.is_integer())
        return fallback;
    // The clamp works in long long and comes before the cast, so a number too large for an int
    // ends at hi instead of wrapping round.
    return static_cast<int>(std::clamp<long long>(v.as_integer(), lo, hi));
}

bool bool_of(const Json& j, const char* key)
{
    return j[key].as_bool();
}

// A text that is too long is cut to its first kMaxName bytes, not refused.
std::string text_of(const Json& j, const char* key)
{
    std::string s = j[key].as_string();
    if (s.size() > kMaxName)
        s.resize(kMaxName);
    return s;
}

Json to_json(const TurnKey& k)
{
    Json out;
    out.set("id", k.id);
    out.set("init", k.initiative);
    out.set("bonus", k.bonus);
    out.set("place", k.place);
    return out;
}

TurnKey turn_of(const Json& j)
{
    return { int_of(j, "id", 0), int_of(j, "init", 0), int_of(j, "bonus", 0), int_of(j, "place", 0) };
}

// Cells are written by position alone: the first entry is cell 1, and state_of puts it back by the
// same index. An empty cell is therefore written too, or those after it would move up.
Json to_json(const State& s)
{
    Json cells = Json::Array();
    for (const Cell& c : s.cells) {
        Json conds = Json::Array();
        for (const conditions::Condition& k : c.conditions) {
            Json& cond = conds.push(Json::Object());
            // The condition is stored as its enum number, so reordering or inserting kinds would
            // change what stored fights mean.
            cond.set("kind", static_cast<int>(k.kind));
            cond.set("level", k.level);
            cond.set("rounds", k.rounds);
            cond.set("since", k.since);
        }
        Json& cell = cells.push(Json::Object());
        cell.set("shown", c.shown);
        cell.set("monster", c.monster);
        cell.set("name", c.name);
        cell.set("life", c.life);
        cell.set("init", c.initiative);
        cell.set("number", c.number);
        cell.set("conditions", std::move(conds));
        // Written only for a creature, so a catalogue fight reads as before.
        if (!c.creature.empty())
            cell.set("creature", c.creature);
        // Written only once hit points were typed, likewise.
        if (c.hp > 0)
            cell.set("hp", c.hp);
        if (c.hp_max > 0)
            cell.set("hpMax", c.hp_max);
        if (c.legendary_spent > 0)
            cell.set("legendarySpent", c.legendary_spent);
        if (!c.recharging.empty()) {
            Json& names = cell.set("recharging", Json::Array());
            for (const std::string& name : c.recharging)
                names.push(name);
        }
    }
    Json numbers = Json::Object();
    for (const auto& [name, n] : s.numbers)
        numbers.set(name, n);
    Json out;
    out.set("cells", std::move(cells));
    out.set("numbers", std::move(numbers));
    out.set("round", s.round);
    if (s.turn)
        out.set("turn", to_json(*s.turn));
    return out;
}

// Starts from a default State and overwrites what can be read. A value that is no object gives an
// empty fight, entries past the sixth cell are ignored, and cells missing from the list stay
// empty.
State state_of(const Json& j)
{
    State s;
    if (!j.is_object())
        return s;
    // A condition stored before its rounds were counted by the round counter
    // counts from the stored round.
    int round = int_of(j, "round", 0, 0);
    if (const Json& list = j["cells"]; list.is_array()) {
        for (size_t i = 0; i < s.cells.size() && i < list.size(); ++i) {
            const Json& c = list[i];
            Cell& cell = s.cells[i];
            cell.shown = bool_of(c, "shown");
            cell.monster = int_of(c, "monster", -1, -1);
            cell.name = text_of(c, "name");
            // A shown creature has at least 1 life: a stored 0 comes back as 1, and 250 as 100.
            cell.life = int_of(c, "life", 100, 1, 100);
            cell.initiative = int_of(c, "init", 0);
            cell.number = int_of(c, "number", 0, 0);
            if (const Json& conds = c["conditions"]; conds.is_array())
                for (const Json& k : conds.items()) {
                    int kind = int_of(k, "kind", -1);
                    // An unknown kind is skipped, not clamped, because clamping would turn it into
                    // some other condition. A missing kind reads as -1 and goes the same way.
                    if (kind < 0 || kind >= conditions::kCount || cell.conditions.size() >= kMaxConditions)
                        continue;
                    auto as_kind = static_cast<conditions::Kind>(kind);
                    // One entry per kind: of duplicates, the first stored wins.
                    if (conditions::Find(cell.conditions, as_kind))
                        continue;
                    int level = as_kind == conditions::Kind::Exhaustion
                        ? int_of(k, "level", 1, 1, conditions::kMaxExhaustion)
                        : 0;
                    // A condition cannot start later than the stored round: with round 3, a since
                    // of 7 becomes 3. The bound is at least 1 because a condition set before the
                    // fight counts from round 1, so since 1 survives with round 0.
                    cell.conditions.push_back({ as_kind, level, int_of(k, "rounds", 0, 0, 9999),
                        int_of(k, "since", round, 0, std::max(round, 1)) });
                }
            cell.creature = text_of(c, "creature");
            cell.hp = int_of(c, "hp", 0, 0, kMaxHitPoints);
            cell.hp_max = int_of(c, "hpMax", 0, 0, kMaxHitPoints);
            cell.legendary_spent = int_of(c, "legendarySpent", 0, 0, 99);
            if (const Json& r = c["recharging"]; r.is_array())
                for (const Json& name : r.items())
                    if (name.is_string() && cell.recharging.size() < kMaxRecharging)
                        cell.recharging.push_back(name.as_string().substr(0, kMaxName));
            // An id that is too long is dropped whole, since a shortened one would no longer be
            // the same id.
            if (cell.creature.size() > kMaxCreatureId)
                cell.creature.clear();
            // With neither a catalogue monster nor an own creature there is nothing to show, so
            // the cell counts as empty.
            if (cell.monster < 0 && cell.creature.empty())
                cell.shown = false;
        }
    }
    // keys() and items() run side by side. Here an overlong name is skipped, not cut, and a
    // negative number becomes 0.
    if (const Json& numbers = j["numbers"]; numbers.is_object())
        for (size_t i = 0; i < numbers.size(); ++i)
            if (const std::string& name = numbers.keys()[i];
                numbers.items()[i].is_integer() && name.size() <= kMaxName)
                s.numbers[name] = std::max(0, int_of(numbers, name.c_str(), 0));
    s.round = round;
    if (const Json& turn = j["turn"]; turn.is_object())
        s.turn = turn_of(turn);
    return s;
}

} // namespace

// Equal keys give false both ways, as std::stable_sort requires. NextTurn also relies on it to
// step past the current place. The id plays no part.
bool ActsBefore(const TurnKey& a, const TurnKey& b)
{
    if (a.initiative != b.initiative)
        return a.initiative > b.initiative;
    if (a.bonus != b.bonus)
        return a.bonus > b.bonus;
    return a.place < b.place;
}

// The number shows only once the last one given out for that name is above 1: with 1 the cell
// reads "Goblin", with 2 the same cell reads "Goblin 1". An index outside the cells gives an empty
// name.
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
    Json history = Json::Array();
    for (const Step& step : saved.history) {
        Json& one = history.push(Json::Object());
        one.set("label", step.label);
        one.set("before", to_json(step.before));
    }
    Json out;
    out.set("v", kVersion);
    out.set("state", to_json(saved.state));
    out.set("history", std::move(history));
    // Names are checked where they are typed; a stray byte is written as U+FFFD.
    return out.Dump();
}

std::optional<Saved> FromJson(std::string_view text)
{
    std::optional<Json> j = Json::Parse(text);
    // A text without "v" reads as version 0 and is refused here.
    if (!j || int_of(*j, "v", 0) != kVersion || !(*j)["state"].is_object())
        return std::nullopt;
    Saved saved;
    saved.state = state_of((*j)["state"]);
    if (const Json& history = (*j)["history"]; history.is_array()) {
        // The history is stored oldest first, so the surplus is skipped at the front: of 130
        // steps, the first 30 go and the newest 100 stay.
        size_t skip = history.size() > kMaxHistory ? history.size() - kMaxHistory : 0;
        for (size_t i = skip; i < history.size(); ++i) {
            const Json& step = history[i];
            // A step without its state has nothing to go back to; it is dropped and the others are
            // kept.
            if (!step["before"].is_object())
                continue;
            saved.history.push_back({ text_of(step, "label"), state_of(step["before"]) });
        }
    }
    return saved;
}

std::string HeroesToJson(const std::vector<Hero>& heroes)
{
    Json out = Json::Array();
    for (const Hero& h : heroes) {
        Json& one = out.push(Json::Object());
        one.set("name", h.name);
        one.set("init", h.initiative);
    }
    return out.Dump();
}

// Nothing means the text is no list at all, while an empty list gives an empty vector. Entries
// without a name, and those after the first kMaxHeroes good ones, are skipped.
std::optional<std::vector<Hero>> HeroesFromJson(std::string_view text)
{
    std::optional<Json> j = Json::Parse(text);
    if (!j || !j->is_array())
        return std::nullopt;
    std::vector<Hero> heroes;
    for (const Json& h : j->items()) {
        std::string name = text_of(h, "name");
        if (name.empty() || heroes.size() >= static_cast<size_t>(kMaxHeroes))
            continue;
        heroes.push_back({ name, int_of(h, "init", 0, -99, 999) });
    }
    return heroes;
}

} // namespace fight
