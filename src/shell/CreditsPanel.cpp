#include "shell/CreditsPanel.h"

#include "catalogue/ContentTexts.h"
#include "msg/Messages.h"
#include "platform/Label.h"
#include "platform/Scene.h"

#include <nlohmann/json.hpp>

namespace {

// A field that is absent or not a string reads as empty, as in the stat-block
// reader: asking the JSON library for a string it does not hold would throw.
std::string text_of(const nlohmann::json& entry, const char* key)
{
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::string CreditsPanel::Format(std::string_view json)
{
    auto root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return {};
    auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_array())
        return {};
    std::string out;
    for (const auto& entry : *entries) {
        if (!entry.is_object())
            continue;
        auto title = text_of(entry, "title");
        auto body = text_of(entry, "text");
        if (title.empty() && body.empty())
            continue;
        if (!out.empty())
            out += "\n\n";
        out += "<color=#E8C872>" + content::CreditsHeading(title) + "</color>\n" + body;
    }
    return out;
}

void CreditsPanel::on_create()
{
    if (!text)
        return;
    auto resource = scene().services().resources->load_text(resource_name);
    std::string page = resource ? Format(*resource) : std::string();
    text->set_text(page.empty() ? msg::shell::credits_missing() : page);
}
