/*
 * Fetches the stat-block text through the scene's resource service, has it parsed into one group
 * of records and searches that group in order at each lookup. The first frame fills the group and
 * records whether it came out empty, which the one-time failure notice relies on.
 */
#include "catalogue/DataFormater.h"

#include "catalogue/StatBlockReader.h"
#include "platform/Scene.h"

DataFormater::DataFormatGroup DataFormater::Parse(std::string_view text)
{
    DataFormatGroup group;
    group.df = ReadStatBlocks(text);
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
    // A found record is returned as a pointer into the loaded group, so replacing that group would
    // leave it dangling.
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
