#include "catalogue/DataFormater.h"

#include "platform/Scene.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

void read_text(const Json& record, const char* key, std::string& out)
{
    auto it = record.find(key);
    if (it != record.end() && it->is_string())
        out = it->get<std::string>();
}

void read_score(const Json& record, const char* key, std::int32_t& out, bool& read)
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

DataFormat read_record(const Json& record)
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
    return f;
}

} // namespace

DataFormater::DataFormatGroup DataFormater::Parse(std::string_view text)
{
    DataFormatGroup group;
    // The non-throwing parse: the module is built so that a throw would be
    // caught, but a broken resource is an expected failure, not an exception.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return group;
    auto df = root.find("df");
    if (df == root.end() || !df->is_array())
        return group;
    group.df.reserve(df->size());
    for (const auto& record : *df)
        group.df.push_back(read_record(record));
    return group;
}

DataFormater::DataFormatGroup DataFormater::LoadJsoninfo(const std::string& fileName)
{
    const auto& services = scene().services();
    auto text = services.resources->load_text(fileName);
    if (!text) {
        services.log->log("Stat-block resource " + fileName + " is missing; stat blocks stay empty");
        return {};
    }
    services.log->log(*text);
    auto group = Parse(*text);
    if (group.df.empty())
        services.log->log("Stat-block resource " + fileName + " holds no records");
    return group;
}

const DataFormat* DataFormater::GetInfoWithMName(std::string_view monster_name) const
{
    for (const auto& record : jsonDataLoaded.df)
        if (record.has_name && record.name == monster_name)
            return &record;
    return nullptr;
}

bool DataFormater::TakeLoadFailureNotice()
{
    if (!m_load_failed || m_failure_told)
        return false;
    m_failure_told = true;
    return true;
}

void DataFormater::on_first_frame()
{
    jsonDataLoaded = LoadJsoninfo(resource_name);
    // Missing, broken and empty all leave nothing to show.
    m_load_failed = jsonDataLoaded.df.empty();
}
