/*
 * Filters the gallery by one query made of text, band and type. Each control changes its own part
 * of the query and then calls Apply, which ranks the monsters, shows and orders their entries, and
 * swaps the results with the pages. The searched list is the base list followed by the extra one,
 * and m_entries runs parallel to it, so one index means the same monster in both.
 */
#include "board/GallerySearchCtrl.h"
#include "platform/Callback.h"

#include "msg/Messages.h"
#include "platform/Dropdown.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/SceneRefs.h"
#include "platform/TextField.h"

#include <algorithm>
#include <utility>

void GallerySearchCtrl::SetEntries(std::vector<const Monster*> monsters, std::vector<plat::Element*> entries)
{
    m_base_monsters = std::move(monsters);
    m_base_entries = std::move(entries);
    // Padded with null or cut to one entry per monster; otherwise the extra entries would pair
    // with the wrong monsters after the join.
    m_base_entries.resize(m_base_monsters.size(), nullptr);
    Rebuild();
}

void GallerySearchCtrl::SetEntries(plat::Callback<Entries()> build)
{
    // Only stored here; Apply runs it at the first query that asks for something.
    m_build_base = std::move(build);
}

void GallerySearchCtrl::SetExtraEntries(
    std::vector<const Monster*> monsters, std::vector<plat::Element*> entries)
{
    entries.resize(monsters.size(), nullptr);
    // Apply visits only the entries in the current list, so a dropped one must be hidden now,
    // before the old list is overwritten.
    for (plat::Element* old : m_extra_entries)
        if (std::find(entries.begin(), entries.end(), old) == entries.end())
            plat::set_shown(old, false);
    m_extra_monsters = std::move(monsters);
    m_extra_entries = std::move(entries);
    Rebuild();
    if (m_searching)
        Apply();
}

void GallerySearchCtrl::SetNavShown(bool shown)
{
    // During a search the controls stay hidden and only the state to restore changes.
    if (m_searching)
        m_nav_was_shown = shown;
    else
        plat::set_shown(nav, shown);
}

void GallerySearchCtrl::Rebuild()
{
    std::vector<const Monster*> monsters = m_base_monsters;
    monsters.insert(monsters.end(), m_extra_monsters.begin(), m_extra_monsters.end());
    m_search = MonsterSearch(std::move(monsters));
    m_entries = m_base_entries;
    m_entries.insert(m_entries.end(), m_extra_entries.begin(), m_extra_entries.end());
}

void GallerySearchCtrl::Search(const std::string& text)
{
    m_query.text = text;
    Apply();
}

void GallerySearchCtrl::ToggleChallengeBand(int band)
{
    if (band < 0 || band >= MonsterSearch::kBandCount)
        return;
    const auto chosen = static_cast<MonsterSearch::Band>(band);
    m_query.band = m_query.band == chosen ? MonsterSearch::Band::Any : chosen;
    ShowChips();
    Apply();
}

void GallerySearchCtrl::SetCreatureType(int option)
{
    // Option 1 gives types[0]; 0 or an option out of range leaves the type empty.
    m_query.type = option > 0 && option <= static_cast<int>(types.size())
        ? types[static_cast<size_t>(option - 1)]
        : std::string();
    Apply();
}

void GallerySearchCtrl::ClearSearch()
{
    m_query = {};
    if (field)
        field->set_text({});
    if (typeDropd)
        typeDropd->set_value(0);
    ShowChips();
    Apply();
}

void GallerySearchCtrl::ShowChips()
{
    for (size_t b = 0; b < bandChips.size(); ++b) {
        plat::Element* chip = bandChips[b];
        if (!chip)
            continue;
        const bool on = static_cast<int>(m_query.band) == static_cast<int>(b);
        const char* band = MonsterSearch::BandCaption(static_cast<MonsterSearch::Band>(b));
        chip->set_style(on ? "chip on" : "chip");
        chip->set_title(on ? msg::board::challenge_chip_on(band) : msg::board::challenge_chip(band));
    }
}

void GallerySearchCtrl::Apply()
{
    if (MonsterSearch::IsEmpty(m_query)) {
        // Without a search on, the paging controls must keep their state, as m_nav_was_shown may
        // be out of date.
        if (!m_searching)
            return;
        m_searching = false;
        plat::set_shown(results, false);
        plat::set_shown(clearBt, false);
        plat::set_shown(nav, m_nav_was_shown);
        plat::set_shown(pages, true);
        return;
    }
    if (m_build_base) {
        // The exchange empties the callback before calling it, so the build runs once.
        auto [monsters, entries] = std::exchange(m_build_base, nullptr)();
        SetEntries(std::move(monsters), std::move(entries));
    }
    m_search.Rank(m_query, m_matches);
    m_count = 0;
    // The entries change while their list is still hidden on the first
    // keystroke, so each becomes visible once, with the list.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // A monster without an entry still counts as a match.
        m_count += m_matches[i] ? 1 : 0;
        plat::set_shown(m_entries[i], m_matches[i] != 0);
    }
    // The exact name first, then the names that start with the words; the
    // rest keep the list's order.
    std::vector<plat::Element*> order;
    order.reserve(m_entries.size());
    // One pass per rank: entries A to D ranked Start, other, Exact, Start end up as C, A, D, B.
    // The hidden ones go in the last group.
    for (char rank : { MonsterSearch::Exact, MonsterSearch::Start })
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i] && m_matches[i] == rank)
                order.push_back(m_entries[i]);
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i] && m_matches[i] != MonsterSearch::Exact && m_matches[i] != MonsterSearch::Start)
            order.push_back(m_entries[i]);
    // The first entry's parent reorders them all, so the entries need to share it.
    if (!order.empty() && order.front()->parent())
        order.front()->parent()->reorder_children(order);
    plat::set_text(summary, msg::board::search_summary(m_count));
    if (!m_searching) {
        m_searching = true;
        // Read only as the search begins, before nav is hidden; a later keystroke would record it
        // as hidden.
        m_nav_was_shown = nav && nav->is_shown();
        plat::set_shown(pages, false);
        plat::set_shown(nav, false);
        plat::set_shown(clearBt, true);
        plat::set_shown(results, true);
    }
}
