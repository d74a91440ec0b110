// The panel that a tab shows when another tab of the app took the fight: it
// covers everything, so nothing here changes the fight meanwhile.

#include "msg/Messages.h"
#include "prepared/TabClaim.h"
#include "scene/detail/Build.h"

namespace scene::detail {

void BuildTabClaim(plat::Element& root)
{
    auto& claim = root.find_descendant("controllers")->add_child("tabClaim").add<TabClaim>();
    plat::Element& cover = root.add_child("tabClaimPanel", "tab-claim");
    cover.set_modal(true);
    plat::Element& box = detail::box(cover, "tabClaimBox", "message question");
    box.set_role(plat::Element::Role::Dialog);
    label(box, "tabClaimTitle", "message-title", msg::ui::tab_claim::title())
        .element()
        .set_role(plat::Element::Role::Heading2);
    label(box, "tabClaimText", "message-text", msg::ui::tab_claim::text());
    text_button(box, "takeOverBt", "message-button", msg::ui::tab_claim::take_over()).on_click([&claim] {
        claim.TakeOver();
    });
    cover.hide();
    claim.view.panel = &cover;
}

} // namespace scene::detail
