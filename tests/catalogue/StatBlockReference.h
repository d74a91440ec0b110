/*
 * Parses stat-block text into a JSON tree, fills a DataFormat from each element of its "df" list,
 * and names the first difference between two such results. Parse hands each element to
 * read_record, which walks two tables that pair a JSON key with a pointer to the member it fills.
 * Difference walks the same tables, so a field added there is both read and compared, and a field
 * left out is neither, apart from the name, which is handled by itself.
 */
#pragma once

// The stat-block reader as a general JSON library would do it: the whole text
// as a tree first, then each record filled from it. The tests hold the app's
// own reader to it, record by record.

#include "catalogue/DataFormater.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace reference {

using Json = nlohmann::json;

// A missing key or a value that is not a string leaves the text as it was.
inline void read_text(const Json& record, const char* key, std::string& out)
{
    auto it = record.find(key);
    if (it != record.end() && it->is_string())
        out = it->get<std::string>();
}

// The flag is set just when a value was stored: 2147483647 sets it, while 2147483648 leaves both
// score and flag alone. A number written as 12.0 is a float to the library and is skipped too.
inline void read_score(const Json& record, const char* key, std::int32_t& out, bool& read)
{
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer())
        return;
    // Wider integers than a score can hold are not scores: leave it empty.
    if (it->is_number_unsigned()) {
        // The library keeps integers without a minus sign as unsigned, so each kind is read in its
        // own type. Read as signed, 18446744073709551615 would turn into -1 and pass for a score.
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

// The record's texts and scores by key; the name, which has a read flag of its
// own, is apart.
struct TextField {
    const char* key;
    std::string DataFormat::*text;
};
inline const TextField kTexts[] = { { "actions", &DataFormat::actions }, { "ac", &DataFormat::ac },
    { "cha_mod", &DataFormat::cha_mod }, { "con_mod", &DataFormat::con_mod },
    { "challenge", &DataFormat::challenge }, { "dex_mod", &DataFormat::dex_mod },
    { "hitPointes", &DataFormat::hitPointes }, { "inte_mod", &DataFormat::inte_mod },
    { "languages", &DataFormat::languages }, { "str_mod", &DataFormat::str_mod },
    { "senses", &DataFormat::senses }, { "skills", &DataFormat::skills }, { "speed", &DataFormat::speed },
    { "traits", &DataFormat::traits }, { "wis_mod", &DataFormat::wis_mod }, { "meta", &DataFormat::meta },
    { "legend_actions", &DataFormat::legend_actions }, { "dmg_imun", &DataFormat::dmg_imun },
    { "dmg_res", &DataFormat::dmg_res }, { "dmg_vuln", &DataFormat::dmg_vuln },
    { "cond_imun", &DataFormat::cond_imun }, { "saves", &DataFormat::saves } };

// Pairs a score with its flag, which tells a score that was read as 0 from one that was not there.
struct ScoreField {
    const char* key;
    std::int32_t DataFormat::*score;
    bool DataFormat::*read;
};
inline const ScoreField kScores[] = { { "cha", &DataFormat::cha, &DataFormat::has_cha },
    { "con", &DataFormat::con, &DataFormat::has_con }, { "dex", &DataFormat::dex, &DataFormat::has_dex },
    { "inte", &DataFormat::inte, &DataFormat::has_inte }, { "str", &DataFormat::str, &DataFormat::has_str },
    { "wis", &DataFormat::wis, &DataFormat::has_wis } };

// Anything but an object yields a record with its defaults, so the caller still gets one record
// per element.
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
    for (const TextField& t : kTexts)
        read_text(record, t.key, f.*t.text);
    for (const ScoreField& s : kScores)
        read_score(record, s.key, f.*s.score, f.*s.read);
    return f;
}

inline std::vector<DataFormat> Parse(std::string_view text)
{
    std::vector<DataFormat> out;
    // The last argument turns exceptions off: broken text comes back as a discarded value, which
    // ends in an empty list.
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
        // The name is not in kTexts, so it is put in front by hand.
        std::vector<std::string DataFormat::*> texts { &DataFormat::name };
        for (const TextField& t : kTexts)
            texts.push_back(t.text);
        for (auto field : texts)
            if (x.*field != y.*field)
                return "record " + std::to_string(i) + ": \"" + x.*field + "\" against \"" + y.*field + "\"";
        for (const ScoreField& s : kScores)
            if (x.*s.score != y.*s.score)
                return "record " + std::to_string(i) + ": score " + std::to_string(x.*s.score) + " against "
                    + std::to_string(y.*s.score);
        // Flags come last: an absent score and one read with the default value look equal above
        // and differ just here.
        bool flags_differ = x.has_name != y.has_name;
        for (const ScoreField& s : kScores)
            flags_differ = flags_differ || x.*s.read != y.*s.read;
        if (flags_differ)
            return "record " + std::to_string(i) + ": a read flag differs";
    }
    return {};
}

} // namespace reference
