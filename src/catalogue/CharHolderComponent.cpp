#include "catalogue/CharHolderComponent.h"

#include "SharedConstants.h"
#include "catalogue/Monster.h"
#include "msg/Messages.h"
#include "platform/Element.h"
#include "platform/Scene.h"

void CharHolderComponent::on_first_frame()
{
    const auto& services = scene().services();
    // A missing one the page has told already, as it fetched it.
    auto text = services.resources->load_text(shared::kDescriptionsResource);
    if (!text)
        return;
    if (std::string error; !msg::LoadHeldBackEnglish(*text, &error)) {
        services.log->log("Description resource: " + error + "; the descriptions stay empty");
        return;
    }
    // In another language the descriptions are its own already; read again, they are the same.
    for (const auto& child : element().children())
        if (Monster* m = child->get<Monster>())
            if (std::string desc = msg::content::desc::of(m->id); !desc.empty())
                m->desc = std::move(desc);
}
