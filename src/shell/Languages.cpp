/*
 * Looks language tags up in the shared table to build the option captions, and keeps the user's
 * choice as one stored preference that is written before the reload.
 */
#include "shell/Languages.h"

#include "SharedConstants.h"
#include "msg/Messages.h"
#include "platform/Scene.h"

namespace languages {

std::string Name(std::string_view tag)
{
    for (const shared::Language& l : shared::kLanguages)
        if (tag == l.tag)
            return l.name;
    return std::string(tag);
}

std::string Caption()
{
    return msg::options::language(Name(msg::Language()));
}

std::string BrowserCaption(plat::Scene& scene)
{
    return msg::options::language_browser(Name(scene.services().browser->language()));
}

bool Pick(plat::Scene& scene, std::string_view tag)
{
    const plat::Services& s = scene.services();
    // Only the storing branch can return false; following the browser goes on to the reload.
    if (tag.empty())
        s.prefs->remove(shared::kLanguagePreference);
    else if (!s.prefs->set_text(shared::kLanguagePreference, tag))
        return false;
    s.browser->reload();
    return true;
}

} // namespace languages
