#pragma once

#include "catalogue/MonsterSearch.h"
#include "platform/Callback.h"
#include "platform/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace plat {
class Dropdown;
class Element;
class Label;
class TextField;
} // namespace plat

class Monster;

// The gallery's search: a name field and quick filters by challenge band and
// creature type over the whole catalogue. While it asks for something, its
// results stand in the place of the gallery's pages and their paging controls;
// once it asks for nothing again the page that was shown comes back as it was.
// The result entries are gallery entries of their own, so a pick is the
// gallery's pick.
class GallerySearchCtrl : public plat::Component {
public:
    KC_COMPONENT(GallerySearchCtrl, plat::Component)
    // --- Controls ---
    // The field's change: the text as typed.
    void Search(const std::string& text);
    // A challenge chip: filters by its band; the same chip again lifts the filter.
    void ToggleChallengeBand(int band);
    // The type dropdown: option 0 is any type, option k the k-th of types.
    void SetCreatureType(int option);
    // The clear button, and the gallery's opening: empties the field, lifts the
    // filters and shows the page again.
    void ClearSearch();

    bool IsSearching() const { return m_searching; }
    const MonsterSearch::Query& query() const { return m_query; }
    // The number of results shown now.
    int ResultCount() const { return m_count; }

    // --- Set by the scene ---
    // The monsters to search, in the order their results stand, with one result
    // entry per monster (hidden until it matches).
    void SetEntries(std::vector<const Monster*> monsters, std::vector<plat::Element*> entries);
    // The same, with the monsters and their entries given by build at the
    // first search: a result entry per monster of the catalogue is the largest
    // part of the start, and most fights never search.
    using Entries = std::pair<std::vector<const Monster*>, std::vector<plat::Element*>>;
    void SetEntries(plat::Callback<Entries()> build);
    // Monsters searched after those, with their entries: the game master's own
    // creatures, which come and go while the app runs. An entry left out is
    // hidden; a search that is on takes the new list at once.
    void SetExtraEntries(std::vector<const Monster*> monsters, std::vector<plat::Element*> entries);
    // The paging controls are shown or not, also while the results stand in
    // their place (they then come back as this says).
    void SetNavShown(bool shown);
    plat::TextField* field { nullptr };
    // What the results replace while a search is on.
    plat::Element* pages { nullptr };
    plat::Element* nav { nullptr };
    // The results, their count and the clear button.
    plat::Element* results { nullptr };
    plat::Label* summary { nullptr };
    plat::Element* clearBt { nullptr };
    // One chip per band, in band order; the one on carries the style "chip on".
    std::vector<plat::Element*> bandChips;
    plat::Dropdown* typeDropd { nullptr };
    // The creature type of each dropdown option after the first.
    std::vector<std::string> types;

private:
    // Shows the results of the query, or the pages when it asks for nothing.
    void Apply();
    void ShowChips();

    // The search over the base list and the extra one, in that order.
    void Rebuild();

    MonsterSearch m_search;
    std::vector<plat::Element*> m_entries;
    std::vector<const Monster*> m_base_monsters;
    std::vector<plat::Element*> m_base_entries;
    plat::Callback<Entries()> m_build_base;
    std::vector<const Monster*> m_extra_monsters;
    std::vector<plat::Element*> m_extra_entries;
    std::vector<char> m_matches;
    MonsterSearch::Query m_query;
    bool m_searching { false };
    bool m_nav_was_shown { true };
    int m_count { 0 };
};
