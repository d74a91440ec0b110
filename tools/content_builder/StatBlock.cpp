#include "StatBlock.h"

#include "Derive.h"
#include "detail/Json.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace builder {

namespace {

using detail::Json;

std::string join(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty())
            out += separator;
        out += part;
    }
    return out;
}

// Text values of an object in a fixed order first, the rest after in key order, so
// the usual reading order survives the JSON object's lack of one.
template <typename Format>
std::vector<std::string> ordered_entries(
    const Json& object, std::initializer_list<const char*> first, Format format)
{
    std::vector<std::string> out;
    if (!object.is_object())
        return out;
    for (const char* key : first)
        if (const Json* v = detail::member(object, key))
            format(key, *v, out);
    for (const auto& [key, v] : object.items()) {
        bool seen = false;
        for (const char* k : first)
            seen = seen || key == k;
        if (!seen)
            format(key.c_str(), v, out);
    }
    return out;
}

std::string blanks_for_underscores(std::string key)
{
    for (char& c : key)
        if (c == '_')
            c = ' ';
    return key;
}

// "10 ft., swim 40 ft.": the walking speed unnamed and first, a hover flag folded into
// the flying speed.
std::string speed_text(const Json& speed)
{
    const Json* hover_flag = detail::member(speed, "hover");
    bool hover = hover_flag && hover_flag->is_boolean() && hover_flag->get<bool>();
    auto parts = ordered_entries(speed, { "walk", "burrow", "climb", "fly", "swim" },
        [&](const char* key, const Json& v, std::vector<std::string>& out) {
            if (!v.is_string())
                return;
            std::string name = key;
            std::string text = name == "walk" ? v.get<std::string>()
                                              : blanks_for_underscores(name) + " " + v.get<std::string>();
            if (name == "fly" && hover)
                text += " (hover)";
            out.push_back(text);
        });
    return join(parts, ", ");
}

// "darkvision 120 ft., passive Perception 20": passive Perception always last.
std::string senses_text(const Json& senses)
{
    auto parts = ordered_entries(senses, { "blindsight", "darkvision", "tremorsense", "truesight" },
        [](const char* key, const Json& v, std::vector<std::string>& out) {
            if (v.is_string() && std::string(key) != "passive_perception")
                out.push_back(blanks_for_underscores(key) + " " + v.get<std::string>());
        });
    if (auto passive = detail::integer_at(senses, "passive_perception"))
        parts.push_back("passive Perception " + std::to_string(*passive));
    return join(parts, ", ");
}

// "Name +v" for each proficiency whose name starts with the prefix, in the order
// given; `shown` turns the rest of its name into the text, or drops it.
template <typename Shown>
std::string bonuses_text(const Json& proficiencies, std::string_view prefix, Shown shown)
{
    std::vector<std::string> parts;
    for (const Json& p : proficiencies) {
        std::string name = detail::text_at(p, "name");
        auto value = detail::integer_at(p, "value");
        if (!name.starts_with(prefix) || !value)
            continue;
        if (std::optional<std::string> text = shown(name.substr(prefix.size())))
            parts.push_back(*text + (*value < 0 ? " " : " +") + std::to_string(*value));
    }
    return join(parts, ", ");
}

// "History +12, Perception +10" from the "Skill: " proficiencies; saving throws are
// not a stat-block field.
std::string skills_text(const Json& proficiencies)
{
    return bonuses_text(proficiencies, "Skill: ", [](std::string skill) { return std::optional(skill); });
}

// "Dex +6, Con +13" from the "Saving Throw: " proficiencies, in the order given.
std::string saves_text(const Json& proficiencies)
{
    return bonuses_text(
        proficiencies, "Saving Throw: ", [](std::string ability) -> std::optional<std::string> {
            if (ability.empty())
                return std::nullopt;
            for (size_t i = 1; i < ability.size(); ++i)
                ability[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(ability[i])));
            return ability;
        });
}

// Each entry on a line of its own, starting with the line break: the panel puts the
// heading straight before the text.
std::string entries_text(const Json& entries, const char* name_suffix = "")
{
    std::string out;
    for (const Json& e : entries) {
        std::string name = detail::text_at(e, "name");
        std::string desc = detail::text_at(e, "desc");
        if (name.empty() && desc.empty())
            continue;
        out += "\n" + name + name_suffix + ". " + desc;
    }
    return out;
}

// Lists whose entries carry commas ("bludgeoning, piercing, and slashing from
// nonmagical attacks") are kept apart with semicolons, as stat blocks do.
std::string immunities_text(const Json& list)
{
    std::vector<std::string> parts;
    bool has_comma = false;
    for (const Json& e : list) {
        std::string text = e.is_string() ? e.get<std::string>() : detail::text_at(e, "name");
        if (text.empty())
            continue;
        has_comma = has_comma || text.find(',') != std::string::npos;
        parts.push_back(text);
    }
    return join(parts, has_comma ? "; " : ", ");
}

std::string meta_text(const Json& srd)
{
    std::string out = detail::text_at(srd, "size");
    std::string type = detail::text_at(srd, "type");
    if (!type.empty())
        out += (out.empty() ? "" : " ") + type;
    std::string subtype = detail::text_at(srd, "subtype");
    if (!subtype.empty())
        out += " (" + subtype + ")";
    std::string alignment = detail::text_at(srd, "alignment");
    if (!alignment.empty())
        out += (out.empty() ? "" : ", ") + alignment;
    return out;
}

std::string hit_points_text(const Json& srd)
{
    auto hp = detail::integer_at(srd, "hit_points");
    std::string dice = detail::text_at(srd, "hit_dice");
    std::string out = hp ? std::to_string(*hp) : std::string();
    if (!dice.empty())
        out += (out.empty() ? "(" : " (") + dice + ")";
    return out;
}

} // namespace

Json stat_block(const Json& srd)
{
    struct Score {
        const char* key;
        const char* mod_key;
        const char* srd_key;
    };
    static constexpr std::array<Score, 6> scores { {
        { "str", "str_mod", "strength" },
        { "dex", "dex_mod", "dexterity" },
        { "con", "con_mod", "constitution" },
        { "inte", "inte_mod", "intelligence" },
        { "wis", "wis_mod", "wisdom" },
        { "cha", "cha_mod", "charisma" },
    } };

    Json r = Json::object();
    r["name"] = detail::text_at(srd, "name");
    for (const auto& s : scores) {
        int score = detail::integer_at(srd, s.srd_key).value_or(10);
        r[s.key] = score;
        r[s.mod_key] = modifier_text(score);
    }
    auto ac = detail::integer_at(srd, "armor_class");
    r["ac"] = ac ? std::to_string(*ac) : std::string();
    auto cr = detail::number_at(srd, "challenge_rating");
    r["challenge"] = cr ? challenge_text(*cr) : std::string();
    r["hitPointes"] = hit_points_text(srd);
    r["languages"] = detail::text_at(srd, "languages");
    static const Json none = Json::object();
    const Json* senses = detail::member(srd, "senses");
    const Json* speed = detail::member(srd, "speed");
    r["senses"] = senses_text(senses ? *senses : none);
    r["skills"] = skills_text(detail::array_at(srd, "proficiencies"));
    r["speed"] = speed_text(speed ? *speed : none);
    r["traits"] = entries_text(detail::array_at(srd, "special_abilities"));
    // Reactions have no field of their own; they read naturally after the actions.
    r["actions"] = entries_text(detail::array_at(srd, "actions"))
        + entries_text(detail::array_at(srd, "reactions"), " (Reaction)");
    r["legend_actions"] = entries_text(detail::array_at(srd, "legendary_actions"));
    r["meta"] = meta_text(srd);
    r["dmg_imun"] = immunities_text(detail::array_at(srd, "damage_immunities"));
    // Beside the panel's own fields: what the app's numbers and its extra section read.
    r["dmg_res"] = immunities_text(detail::array_at(srd, "damage_resistances"));
    r["dmg_vuln"] = immunities_text(detail::array_at(srd, "damage_vulnerabilities"));
    r["cond_imun"] = immunities_text(detail::array_at(srd, "condition_immunities"));
    r["saves"] = saves_text(detail::array_at(srd, "proficiencies"));
    return r;
}

Json stat_library(const Json& srd_monsters)
{
    Json df = Json::array();
    if (srd_monsters.is_array())
        for (const Json& m : srd_monsters)
            if (m.is_object())
                df.push_back(stat_block(m));
    return Json { { "df", std::move(df) } };
}

} // namespace builder
