/*
 * Works out what an import would add to the kept creatures and encounters, without changing
 * either. Entries equal to a kept one are only counted; those that clash with a different one are
 * put beside it under a free numbered name. Creatures go first, because the encounters must follow
 * any creature that got a new id.
 */
#include "prepared/ImportPlan.h"

#include <algorithm>
#include <map>
#include <set>

namespace prepared {

namespace {

// The first "name (n)" that no name of taken has; it is taken then.
std::string FreeName(const std::string& name, std::set<std::string>& taken, std::size_t max)
{
    // insert both tests and reserves the name: with "Ogre (2)" taken, "Ogre" becomes "Ogre (3)",
    // and the next Ogre of the same import gets "Ogre (4)".
    for (int n = 2;; ++n)
        if (std::string candidate = Numbered(name, n, max); taken.insert(candidate).second)
            return candidate;
}

} // namespace

// max counts bytes, and the name is shortened rather than the number: "Goblin King" with n 2 and
// max 10 keeps six bytes and gives "Goblin (2)".
std::string Numbered(const std::string& name, int n, std::size_t max)
{
    std::string suffix = " (" + std::to_string(n) + ")";
    std::string base = name;
    if (base.size() + suffix.size() > max) {
        base.resize(max > suffix.size() ? max - suffix.size() : 0);
        // Not in the middle of a character: a last one cut short goes whole.
        std::size_t start = base.size();
        // Steps back over UTF-8 continuation bytes to just after the lead byte, whose value tells
        // how many bytes the character needs.
        while (start > 0 && (static_cast<unsigned char>(base[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0) {
            auto lead = static_cast<unsigned char>(base[start - 1]);
            std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (base.size() - (start - 1) < length)
                base.resize(start - 1);
        }
        while (!base.empty() && base.back() == ' ')
            base.pop_back();
    }
    return base + suffix;
}

ImportPlan PlanImport(const File& file, const std::vector<creatures::Creature>& kept,
    const std::vector<Encounter>& kept_encounters)
{
    ImportPlan plan;
    std::set<std::string> ids;
    std::set<std::string> names;
    for (const creatures::Creature& c : kept) {
        ids.insert(c.id);
        names.insert(c.name);
    }
    // The file's own ids and names are reserved too, so a made-up one cannot collide with a
    // creature further down the file.
    for (const creatures::Creature& c : file.creatures)
        ids.insert(c.id);
    for (const creatures::Creature& c : file.creatures)
        names.insert(c.name);

    std::map<std::string, std::string> new_ids;
    for (const creatures::Creature& c : file.creatures) {
        auto same = std::find_if(
            kept.begin(), kept.end(), [&c](const creatures::Creature& k) { return k.id == c.id; });
        if (same == kept.end()) {
            plan.added.creatures.push_back(c);
            continue;
        }
        if (*same == c) {
            ++plan.same_creatures;
            continue;
        }
        creatures::Creature beside = c;
        // Cutting the id to kMaxId - 4 leaves room for the dash and a number of up to three
        // digits.
        for (int n = 2;
             !ids.insert(beside.id = c.id.substr(0, creatures::kMaxId - 4) + "-" + std::to_string(n)).second;
             ++n) { }
        new_ids[c.id] = beside.id;
        beside.name = FreeName(c.name, names, creatures::kMaxName);
        plan.renamed.push_back(beside.name);
        plan.added.creatures.push_back(std::move(beside));
    }

    std::set<std::string> encounter_names;
    for (const Encounter& e : kept_encounters)
        encounter_names.insert(e.name);
    for (const Encounter& e : file.encounters)
        encounter_names.insert(e.name);
    for (Encounter e : file.encounters) {
        // The file's encounters stand with the file's creatures, wherever those went.
        for (EncounterMonster& m : e.monsters)
            if (auto moved = new_ids.find(m.creature); moved != new_ids.end())
                m.creature = moved->second;
        auto same = std::find_if(kept_encounters.begin(), kept_encounters.end(),
            [&e](const Encounter& k) { return k.name == e.name; });
        // Compared after the creature ids were replaced, so an encounter whose creature moved
        // counts as different from the kept one and gets a numbered name.
        if (same != kept_encounters.end() && *same == e) {
            ++plan.same_encounters;
            continue;
        }
        if (same != kept_encounters.end()) {
            e.name = FreeName(e.name, encounter_names, kMaxEncounterName);
            plan.renamed.push_back(e.name);
        }
        plan.added.encounters.push_back(std::move(e));
    }
    return plan;
}

} // namespace prepared
