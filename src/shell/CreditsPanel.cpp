#include "shell/CreditsPanel.h"

#include "platform/Label.h"
#include "platform/Scene.h"

#include <nlohmann/json.hpp>

std::string CreditsPanel::Format(std::string_view json)
{
    auto root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("entries") || !root["entries"].is_array())
        return {};
    std::string out;
    for (const auto& entry : root["entries"]) {
        if (!entry.is_object())
            continue;
        auto title = entry.value("title", std::string());
        auto body = entry.value("text", std::string());
        if (title.empty() && body.empty())
            continue;
        if (!out.empty())
            out += "\n\n";
        out += "<color=#E8C872>" + title + "</color>\n" + body;
    }
    return out;
}

void CreditsPanel::on_create()
{
    if (!text)
        return;
    auto resource = scene().services().resources->load_text(resource_name);
    std::string page = resource ? Format(*resource) : std::string();
    text->set_text(page.empty() ? fallback : page);
}
