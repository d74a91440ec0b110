/*
 * Turns the JSON credits resource into one rich-text string and puts it in the panel's label on
 * creation; whatever leaves that string empty, from a failed load to an empty list, shows the
 * missing-credits message instead.
 */
#include "shell/CreditsPanel.h"

#include "catalogue/ContentTexts.h"
#include "msg/Messages.h"
#include "platform/Json.h"
#include "platform/Label.h"
#include "platform/Scene.h"

std::string CreditsPanel::Format(std::string_view json)
{
    auto root = plat::Json::Parse(json);
    if (!root)
        return {};
    const plat::Json& entries = (*root)["entries"];
    if (!entries.is_array())
        return {};
    std::string out;
    for (const plat::Json& entry : entries.items()) {
        // A field that is absent or not a string reads as empty, as in the stat-block reader.
        const std::string& title = entry["title"].as_string();
        const std::string& body = entry["text"].as_string();
        // An entry with only one of the two fields is still shown.
        if (title.empty() && body.empty())
            continue;
        // Tests the output, not the position, so skipped entries leave no gap at the top.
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
