// The gallery's search: the name field, the quick filters by challenge and by
// creature type, and one result entry per monster of the gallery's pages.

#include "board/GallerySearchCtrl.h"
#include "catalogue/ContentTexts.h"
#include "catalogue/Monster.h"
#include "catalogue/MonsterSearch.h"
#include "generator/EncounterDifficulty.h"
#include "msg/Messages.h"
#include "platform/Dropdown.h"
#include "platform/TextField.h"
#include "scene/detail/Build.h"

#include <algorithm>
#include <utility>

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// A type as a dropdown option: "undead" shows as "Undead", in the game
// master's language; a type the rules do not name shows as it is, capitalised.
std::string TypeCaption(std::string type)
{
    // The table is static, so it is built once. It holds the message functions, not their texts,
    // so the caption is asked for anew at each call.
    static const std::pair<const char*, std::string (*)()> kTypes[] = {
        { "aberration", msg::ui::creature_type::aberration },
        { "beast", msg::ui::creature_type::beast },
        { "celestial", msg::ui::creature_type::celestial },
        { "construct", msg::ui::creature_type::construct },
        { "dragon", msg::ui::creature_type::dragon },
        { "elemental", msg::ui::creature_type::elemental },
        { "fey", msg::ui::creature_type::fey },
        { "fiend", msg::ui::creature_type::fiend },
        { "giant", msg::ui::creature_type::giant },
        { "humanoid", msg::ui::creature_type::humanoid },
        { "monstrosity", msg::ui::creature_type::monstrosity },
        { "ooze", msg::ui::creature_type::ooze },
        { "plant", msg::ui::creature_type::plant },
        { "undead", msg::ui::creature_type::undead },
    };
    // The match is exact and case-sensitive: "undead" finds its caption, while "Undead" falls
    // through and comes back as it is.
    for (const auto& [word, caption] : kTypes)
        if (type == word)
            return caption();
    // Only a plain a to z is raised: "swarm" becomes "Swarm". An empty type, or one that starts
    // with a digit or an accented letter, passes through unchanged.
    if (!type.empty() && type[0] >= 'a' && type[0] <= 'z')
        type[0] = static_cast<char>(type[0] - 'a' + 'A');
    return type;
}

// The results in name order, as a reader scans them; equal names keep their
// catalogue order.
std::vector<Monster*> InNameOrder(std::vector<Monster*> monsters)
{
    // Each name is folded once up front, not again at every comparison. Sorting indexes instead of
    // the pointers keeps keys[i] matched to monsters[i] throughout.
    std::vector<std::string> keys(monsters.size());
    std::vector<size_t> order(monsters.size());
    for (size_t i = 0; i < monsters.size(); ++i) {
        keys[i] = MonsterSearch::Fold(monsters[i]->name);
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&keys](size_t a, size_t b) {
        // std::sort does not keep equal items in place, so the index breaks the tie. Keys "wolf",
        // "bat", "wolf" give the order 1, 0, 2.
        int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<Monster*> out;
    for (size_t i : order)
        out.push_back(monsters[i]);
    return out;
}

// The challenge chips and the clear button.
void BuildSearchChips(plat::Element& bar, GallerySearchCtrl& search)
{
    plat::Element& chips = box(bar, "searchChips", "search-chips", Dir::Row);
    for (int b = 0; b < MonsterSearch::kBandCount; ++b) {
        std::string name = "searchBand_" + std::to_string(b);
        const char* caption = MonsterSearch::BandCaption(static_cast<MonsterSearch::Band>(b));
        plat::Element& chip = chips.add_child(name, "chip");
        chip.set_title(msg::ui::search::challenge(caption));
        // The band number is captured by value because b changes with the loop; a reference would
        // dangle once the loop ends.
        chip.add<plat::Button>().on_click([&search, b] { search.ToggleChallengeBand(b); });
        label(chip, name + "_label", "caption", caption);
        // Chips are pushed in band order, so a chip's position in the list is its band number.
        search.bandChips.push_back(&chip);
    }
    plat::Element& clear = chips.add_child("searchClearBt", "chip clear");
    clear.set_title(msg::ui::search::clear_title());
    clear.add<plat::Button>().on_click([&search] { search.ClearSearch(); });
    label(clear, "searchClearBt_label", "caption", msg::ui::search::clear());
    clear.hide();
    search.clearBt = &clear;
}

} // namespace

// The controller sits on the bar element, and the returned reference points to it there. It is
// added before the controls because their callbacks capture it. The monsters in the list must be
// non-null and must outlive the search, which keeps only pointers to them.
GallerySearchCtrl& BuildGallerySearch(
    plat::Element& gallery, Controllers& c, const std::vector<Monster*>& offered)
{
    plat::Element& bar = box(gallery, "gallerySearch", "gallery-search");
    auto& search = bar.add<GallerySearchCtrl>();

    plat::Element& row = box(bar, "searchRow", "search-row", Dir::Row);
    plat::Element& input = row.add_child("searchField", "search-field");
    input.set_title(msg::ui::search::field_title());
    search.field
        = &input.add<plat::TextField>(plat::TextField::Kind::Search, msg::ui::search::placeholder(), 40);
    search.field->on_change([&search](const std::string& text) { search.Search(text); });

    std::vector<std::string> kinds;
    for (const Monster* m : offered)
        if (!m->creature_type.empty())
            kinds.push_back(m->creature_type);
    // std::unique drops only neighbouring repeats, so the sort has to come first: "undead",
    // "beast", "undead" ends as "beast", "undead".
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    // Option 0 stands for any type and has no partner in search.types, so option n matches types[n
    // - 1]. With beast and undead, option 2 is types[1], undead. The dropdown's callback passes
    // the option number on unshifted.
    std::vector<std::string> options { msg::ui::search::any_type() };
    for (const std::string& kind : kinds) {
        search.types.push_back(kind);
        options.push_back(TypeCaption(kind));
    }
    plat::Element& type = row.add_child("searchType", "search-type");
    type.set_title(msg::ui::search::type_title());
    search.typeDropd = &type.add<plat::Dropdown>(std::move(options));
    search.typeDropd->on_change([&search](int option) { search.SetCreatureType(option); });

    BuildSearchChips(bar, search);

    // The results take the pages' place while a search is on.
    plat::Element& results = box(gallery, "searchResults", "search-results");
    search.results = &results;
    search.summary = &label(results, "searchSummary", "page-title");
    plat::Element& grid = box(results, "searchGrid", "grid", Dir::Grid);
    // The entry's wiring is the gallery's, so a result is picked as a page entry is.
    auto build = [&grid, &board = c.board, &panel = c.panel, &gallery, offered] {
        // This body runs when the builder is called, not here, which is why the list is captured
        // as a copy: the caller's vector may be gone by then. The elements and controllers are
        // held by reference and must still exist.
        std::vector<Monster*> ordered = InNameOrder(offered);
        std::vector<plat::Element*> entries;
        for (size_t i = 0; i < ordered.size(); ++i) {
            Monster& m = *ordered[i];
            // The number is the place in name order, not the monster's id.
            std::string name = "searchItem_" + std::to_string(i);
            plat::Element& entry = BuildGalleryEntry(grid, name, m, board, panel, gallery);
            entry.set_title(msg::ui::search::entry_title(m.name, ChallengeText(m.cr)));
            label(entry, name + "_cr", "caption challenge", msg::ui::search::entry_cr(ChallengeText(m.cr)));
            entry.hide();
            entries.push_back(&entry);
        }
        // Both lists run in the same order, so the monster at index i belongs to the entry at
        // index i; a change to one must be made to the other.
        return GallerySearchCtrl::Entries { { ordered.begin(), ordered.end() }, std::move(entries) };
    };
    search.SetEntries(std::move(build));
    results.hide();
    return search;
}

} // namespace scene::detail
