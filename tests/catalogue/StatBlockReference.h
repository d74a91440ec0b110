#pragma once

// The stat-block reader as a general JSON library would do it: the whole text
// as a tree first, then each record filled from it. The tests hold the app's
// own reader to it, record by record.

#include "catalogue/DataFormater.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace reference {

using Json = nlohmann::json;

inline void read_text(const Json& record, const char* key, std::string& out)
{
    auto it = record.find(key);
    if (it != record.end() && it->is_string())
        out = it->get<std::string>();
}

inline void read_score(const Json& record, const char* key, std::int32_t& out, bool& read)
{
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer())
        return;
    // Wider integers than a score can hold are not scores: leave it empty.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return;
        out = static_cast<std::int32_t>(v);
    } else {
        auto v = it->get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return;
        out = static_cast<std::int32_t>(v);
    }
    read = true;
}

inline DataFormat read_record(const Json& record)
{
    DataFormat f;
    if (!record.is_object())
        return f;
    auto name = record.find("name");
    if (name != record.end() && name->is_string()) {
        f.name = name->get<std::string>();
        f.has_name = true;
    }
    read_text(record, "actions", f.actions);
    read_text(record, "ac", f.ac);
    read_score(record, "cha", f.cha, f.has_cha);
    read_text(record, "cha_mod", f.cha_mod);
    read_score(record, "con", f.con, f.has_con);
    read_text(record, "con_mod", f.con_mod);
    read_text(record, "challenge", f.challenge);
    read_score(record, "dex", f.dex, f.has_dex);
    read_text(record, "dex_mod", f.dex_mod);
    read_text(record, "hitPointes", f.hitPointes);
    read_score(record, "inte", f.inte, f.has_inte);
    read_text(record, "inte_mod", f.inte_mod);
    read_text(record, "languages", f.languages);
    read_score(record, "str", f.str, f.has_str);
    read_text(record, "str_mod", f.str_mod);
    read_text(record, "senses", f.senses);
    read_text(record, "skills", f.skills);
    read_text(record, "speed", f.speed);
    read_text(record, "traits", f.traits);
    read_score(record, "wis", f.wis, f.has_wis);
    read_text(record, "wis_mod", f.wis_mod);
    read_text(record, "meta", f.meta);
    read_text(record, "legend_actions", f.legend_actions);
    read_text(record, "dmg_imun", f.dmg_imun);
    read_text(record, "dmg_res", f.dmg_res);
    read_text(record, "dmg_vuln", f.dmg_vuln);
    read_text(record, "cond_imun", f.cond_imun);
    read_text(record, "saves", f.saves);
    return f;
}

inline std::vector<DataFormat> Parse(std::string_view text)
{
    std::vector<DataFormat> out;
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return out;
    auto df = root.find("df");
    if (df == root.end() || !df->is_array())
        return out;
    for (const auto& record : *df)
        out.push_back(read_record(record));
    return out;
}

// Empty when both readers give the same records, else what differs first.
inline std::string Difference(const std::vector<DataFormat>& a, const std::vector<DataFormat>& b)
{
    if (a.size() != b.size())
        return "records: " + std::to_string(a.size()) + " against " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const DataFormat& x = a[i];
        const DataFormat& y = b[i];
        auto texts = { &DataFormat::name, &DataFormat::actions, &DataFormat::ac, &DataFormat::cha_mod,
            &DataFormat::con_mod, &DataFormat::challenge, &DataFormat::dex_mod, &DataFormat::hitPointes,
            &DataFormat::inte_mod, &DataFormat::languages, &DataFormat::str_mod, &DataFormat::senses,
            &DataFormat::skills, &DataFormat::speed, &DataFormat::traits, &DataFormat::wis_mod,
            &DataFormat::meta, &DataFormat::legend_actions, &DataFormat::dmg_imun, &DataFormat::dmg_res,
            &DataFormat::dmg_vuln, &DataFormat::cond_imun, &DataFormat::saves };
        for (auto field : texts)
            if (x.*field != y.*field)
                return "record " + std::to_string(i) + ": \"" + x.*field + "\" against \"" + y.*field + "\"";
        auto scores = { &DataFormat::cha, &DataFormat::con, &DataFormat::dex, &DataFormat::inte,
            &DataFormat::str, &DataFormat::wis };
        for (auto field : scores)
            if (x.*field != y.*field)
                return "record " + std::to_string(i) + ": score " + std::to_string(x.*field) + " against "
                    + std::to_string(y.*field);
        auto flags = { &DataFormat::has_name, &DataFormat::has_cha, &DataFormat::has_con,
            &DataFormat::has_dex, &DataFormat::has_inte, &DataFormat::has_str, &DataFormat::has_wis };
        for (auto field : flags)
            if (x.*field != y.*field)
                return "record " + std::to_string(i) + ": a read flag differs";
    }
    return {};
}

} // namespace reference
