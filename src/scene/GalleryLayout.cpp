// The monster gallery: its search, one page per content gallery page, its page
// markers and its notification.

#include "board/GallerySearchCtrl.h"
#include "board/MonsterItem.h"
#include "board/MonsterManager.h"
#include "board/RoosterPage.h"
#include "catalogue/ContentTexts.h"
#include "catalogue/Monster.h"
#include "msg/Messages.h"
#include "platform/Motion.h"
#include "scene/detail/Build.h"
#include "services/SoundController.h"
#include "shell/NoticeMotion.h"
#include "shell/PanelCtrl.h"

#include <utility>

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

constexpr plat::Color kUnselectedMarker { 0.45f, 0.45f, 0.5f, 1 };

// Content pages, or one page of every monster meant for the gallery when the
// content names none, so that a catalogue is always reachable.
std::vector<content::GalleryPageSpec> PagesOf(const content::ContentData& content)
{
    if (!content.gallery_pages.empty())
        return content.gallery_pages;
    content::GalleryPageSpec all { msg::ui::gallery::all_monsters(), {} };
    for (size_t i = 0; i < content.monsters.size(); ++i)
        if (!content.monsters[i].is_in_generator_only)
            all.monsters.push_back(static_cast<int>(i));
    if (all.monsters.empty())
        return {};
    return { all };
}

// The monsters of the pages, each once, in page order: what the search offers.
std::vector<Monster*> Offered(const std::vector<content::GalleryPageSpec>& specs, const Controllers& c)
{
    std::vector<Monster*> out;
    std::vector<char> seen(c.defs.size(), 0);
    for (const content::GalleryPageSpec& page : specs)
        for (int index : page.monsters)
            if (index >= 0 && index < static_cast<int>(c.defs.size()) && !seen[static_cast<size_t>(index)]) {
                seen[static_cast<size_t>(index)] = 1;
                out.push_back(c.defs[static_cast<size_t>(index)]);
            }
    return out;
}

} // namespace

plat::Element& BuildGalleryEntry(
    plat::Element& grid, const std::string& name, Monster& m, Controllers& c, plat::Element& gallery)
{
    return BuildGalleryEntry(grid, name, m, c.board, c.panel, gallery);
}

plat::Element& BuildGalleryEntry(plat::Element& grid, const std::string& name, Monster& m,
    MonsterManager& board, PanelCtrl& panel, plat::Element& gallery)
{
    plat::Element& e = grid.add_child(name, "gallery-item");
    e.set_title(m.name);
    auto& item = e.add<MonsterItem>();
    item.m = &m;
    auto& button = e.add<plat::Button>();
    icon(e, name + "_icon", m.icon);
    label(e, name + "_name", "caption", m.name);

    // A replacement closes the gallery so that the changed cell is in view; an
    // add keeps it open for the next pick and says what happened.
    button.on_click([&item, &board, &panel, &gallery] {
        bool replacing = board.selectedCell != nullptr;
        bool room = board.HasAvaliableCell();
        item.OnClick();
        if (replacing)
            gallery.hide();
        else
            panel.ShowMessageGalleryBot(
                room ? msg::ui::gallery::joins(item.m->name) : msg::ui::gallery::board_full());
    });
    return e;
}

namespace {

// The title, the own creatures' button and the close button; hands back the
// title, which says whether a pick adds or replaces.
plat::Label& BuildGalleryHeader(plat::Element& gallery)
{
    plat::Element& header = box(gallery, "galleryHeader", "panel-header", Dir::Row);
    plat::Label& title = label(header, "galleryTitle", "panel-title", msg::ui::gallery::add());
    title.element().set_role(plat::Element::Role::Heading2);
    // The game master's own creatures and their form; wired where they are built.
    icon_button(header, "yourCreaturesBt", msg::ui::gallery::your_creatures(), icons::your_creatures)
        .element()
        .set_style("icon-button header-action");
    icon_button(header, "closeGalleryBt", msg::ui::gallery::close(), icons::close).on_click([&gallery] {
        gallery.hide();
        SoundController::PlaySound(soundsGame::click);
    });
    return title;
}

// A page's entries, built the first time the page is shown: most pages are
// never opened in a fight, and the catalogue's entries are the largest part of
// the start.
class PageEntries : public plat::Component {
public:
    plat::Callback<void()> build;

private:
    void on_create() override { std::exchange(build, nullptr)(); }
};

// One page per gallery page of the content, the first one shown.
plat::Element& BuildGalleryPages(plat::Element& gallery, Controllers& c,
    const std::vector<content::GalleryPageSpec>& listed, PanelCtrl& panel)
{
    plat::Element& pages = gallery.add_child("galleryPages", "gallery-pages");
    for (size_t p = 0; p < listed.size(); ++p) {
        std::string name = "rosterPage_" + std::to_string(p);
        plat::Element& page = box(pages, name, "roster-page");
        page.add<RoosterPage>().page_tittle = listed[p].title;
        label(page, name + "_title", "page-title", listed[p].title);
        plat::Element& grid = box(page, name + "_grid", "grid", Dir::Grid);
        // A page entry without a monster behind it is left out.
        std::vector<Monster*> shown;
        for (int index : listed[p].monsters)
            if (index >= 0 && index < static_cast<int>(c.defs.size()))
                shown.push_back(c.defs[static_cast<size_t>(index)]);
        auto build = [&grid, &board = c.board, &panel, &gallery, shown, p] {
            for (size_t slot = 0; slot < shown.size(); ++slot)
                BuildGalleryEntry(grid, "galleryItem_" + std::to_string(p) + "_" + std::to_string(slot),
                    *shown[slot], board, panel, gallery);
        };
        if (p == 0) {
            build();
        } else {
            page.add<PageEntries>().build = std::move(build);
            page.hide();
        }
        panel.roster_pages.push_back(&page);
    }
    return pages;
}

// The previous and next buttons around one marker per page; hidden with a
// single page.
plat::Element& BuildGalleryNav(
    plat::Element& gallery, const std::vector<content::GalleryPageSpec>& listed, PanelCtrl& panel)
{
    plat::Element& nav = box(gallery, "galleryNav", "gallery-nav", Dir::Row);
    icon_button(nav, "prevPageBt", msg::ui::gallery::previous_page(), icons::previous_page)
        .on_click([&panel] { panel.PrevRoosterPage(); });
    plat::Element& markers = box(nav, "pageMarkers", "page-markers", Dir::Row);
    // A marker's tap opens its page.
    for (size_t p = 0; p < listed.size(); ++p) {
        plat::Element& e = markers.add_child("rosterMarker_" + std::to_string(p), "page-marker");
        e.set_title(msg::ui::gallery::page_marker(p + 1, listed[p].title));
        auto& marker
            = e.add<plat::Image>(icons::page_marker, p == 0 ? plat::Color::white() : kUnselectedMarker);
        e.add<plat::Button>().on_click([&panel, p] { panel.GoToRoosterPage(static_cast<std::int32_t>(p)); });
        panel.roster_pages_refs.push_back(&marker);
    }
    icon_button(nav, "nextPageBt", msg::ui::gallery::next_page(), icons::next_page).on_click([&panel] {
        panel.NextRoosterPage();
    });
    if (listed.size() < 2)
        nav.hide();
    return nav;
}

struct GalleryNotification {
    plat::Element& notification;
    plat::Element& box;
};

// The notification leaves by itself after a few seconds, and a tap goes
// through it to the entry under it; pressed from the keyboard it goes at once.
GalleryNotification BuildGalleryNotification(plat::Element& gallery)
{
    plat::Element& notification
        = gallery.add_child("notfBotGalleryPanel", "notification gallery-notification");
    plat::Element& notification_box = notification.add_child("notfBotGalleryPanel2", "notification-box");
    plat::Label& notification_text = label(notification_box, "notfBotGallerytext", "notification-text");
    auto hide_notification = [&notification, &notification_box] {
        notification.hide();
        notification_box.hide();
    };
    notification.add<plat::Button>().on_click(hide_notification);
    auto& leaving = notification.add<NoticeMotion>();
    leaving.text = &notification_text;
    leaving.motion = &notification.add<plat::Motion>("notice");
    leaving.hide = hide_notification;
    notification.hide();
    notification_box.hide();
    return { notification, notification_box };
}

} // namespace

void BuildGallery(
    plat::Element& root, Controllers& c, const content::ContentData& content, const ButtonParts& opener)
{
    PanelCtrl& panel = c.panel;
    plat::Element& gallery = box(root, "monsterGalleryPanel", "panel modal gallery");
    gallery.set_role(plat::Element::Role::Dialog);
    panel.unselectedRosterColor = kUnselectedMarker;

    plat::Label& title = BuildGalleryHeader(gallery);
    std::vector<content::GalleryPageSpec> listed = PagesOf(content);
    for (content::GalleryPageSpec& listed_page : listed)
        listed_page.title = content::GalleryPageTitle(listed_page.title);
    GallerySearchCtrl& search = BuildGallerySearch(gallery, c, Offered(listed, c));
    search.pages = &BuildGalleryPages(gallery, c, listed, panel);
    search.nav = &BuildGalleryNav(gallery, listed, panel);
    GalleryNotification note = BuildGalleryNotification(gallery);
    plat::Element& notification = note.notification;
    plat::Element& notification_box = note.box;

    // The gallery icon opens it, saying whether a pick adds or replaces.
    // It opens without a search, on the page shown last.
    opener.on_click([&board = c.board, &gallery, &title, &notification, &notification_box, &search] {
        title.set_text(board.selectedCell ? msg::ui::gallery::replace() : msg::ui::gallery::add());
        search.ClearSearch();
        notification.hide();
        notification_box.hide();
        gallery.show();
    });
    gallery.hide();
}

} // namespace scene::detail
