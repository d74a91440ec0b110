#include "catalogue/CharHolderComponent.h"

#include "SharedConstants.h"
#include "catalogue/Monster.h"
#include "msg/Messages.h"
#include "platform/Element.h"
#include "platform/Scene.h"

void CharHolderComponent::on_first_frame()
{
    // Another language's resource holds its own descriptions. A missing
    // resource the page has told already, as it fetched it.
    const auto& services = scene().services();
    if (msg::Language() == "en")
        if (auto text = services.resources->load_text(shared::kDescriptionsResource))
            if (std::string error; !msg::LoadHeldBackEnglish(*text, &error))
                services.log->log("Description resource: " + error + "; the descriptions stay empty");
    for (const auto& child : element().children())
        if (Monster* m = child->get<Monster>())
            if (std::string desc = msg::content::desc::of(m->id); !desc.empty())
                m->desc = std::move(desc);
}
