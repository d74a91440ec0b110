// What an imported file does to the creatures and encounters already kept:
// nothing kept is written over.

#include "prepared/ImportPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The armour class defaults to 12, so two calls with the same id and name give equal records.
// Passing 15 for the same id and name makes a record that differs in that one field, as the third
// case below needs.
creatures::Creature Creature(std::string id, std::string name, int armor_class = 12)
{
    creatures::Creature c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.armor_class = armor_class;
    c.icon = "goblin-head";
    return c;
}

prepared::Encounter Encounter(std::string name, std::string creature = {})
{
    prepared::Encounter e;
    e.name = std::move(name);
    prepared::EncounterMonster m;
    m.name = "Hag";
    m.creature = std::move(creature);
    // A monster is either a catalogue entry or a kept creature: with no creature id it takes index
    // 0, and with one the index is -1, so both are never set at once.
    m.monster = m.creature.empty() ? 0 : -1;
    e.monsters.push_back(m);
    return e;
}

// Reads the first monster without checking that there is one, so the encounters passed in must not
// be empty; the helper above puts exactly one in each.
std::string Names(const prepared::File& f)
{
    std::string out;
    for (const creatures::Creature& c : f.creatures)
        out += c.id + ":" + c.name + ";";
    for (const prepared::Encounter& e : f.encounters)
        out += e.name + "[" + e.monsters[0].creature + "];";
    return out;
}

} // namespace

TEST(ImportPlan, WhatDiffersFromAKeptRecordJoinsBesideItRenamed)
{
    // "Hag (2)" is already taken here, so a changed "Hag" from the file has to go on to "Hag (3)".
    // Its id is also taken by other content, so it becomes "a1-2".
    const std::vector<creatures::Creature> kept = { Creature("a1", "Hag"), Creature("b2", "Hag (2)") };
    const std::vector<prepared::Encounter> kept_encounters = { Encounter("Ford", "a1") };
    struct Case {
        const char* what;
        prepared::File file;
        std::string added; // id:name; of each creature, then name[creature]; of each encounter
        std::vector<std::string> renamed;
        // Creatures and encounters counted together: one of each already kept gives 1 + 1 = 2.
        std::size_t same;
    } cases[] = {
        { "new records join as they are", { { Creature("c3", "Imp") }, { Encounter("Cave") } },
            "c3:Imp;Cave[];", {}, 0 },
        { "the same records again are already there", { { kept[0] }, { kept_encounters[0] } }, "", {}, 2 },
        { "a creature edited since: both kept, the file's encounter follows the import",
            { { Creature("a1", "Hag", 15) }, { Encounter("Ford", "a1") } }, "a1-2:Hag (3);Ford (2)[a1-2];",
            { "Hag (3)", "Ford (2)" }, 0 },
        { "an encounter of a taken name", { {}, { Encounter("Ford") } }, "Ford (2)[];", { "Ford (2)" }, 0 },
    };
    for (const Case& k : cases) {
        prepared::ImportPlan plan = prepared::PlanImport(k.file, kept, kept_encounters);
        EXPECT_EQ(Names(plan.added), k.added) << k.what;
        EXPECT_EQ(plan.renamed, k.renamed) << k.what;
        EXPECT_EQ(plan.same_creatures + plan.same_encounters, k.same) << k.what;
        // A new name or a redirected creature id must still leave an encounter that passes the
        // ordinary rules.
        for (const prepared::Encounter& e : plan.added.encounters)
            EXPECT_EQ(prepared::Problem(e), "") << k.what;
    }
}

TEST(ImportPlan, ARenamedNameKeepsItsLimitAndWholeCharacters)
{
    // The limit counts bytes, and the suffix " (2)" uses 4 of them, so 36 of 40 remain for the
    // name. With 35 letters before it, a two-byte letter would end at byte 37 and is dropped; with
    // 34 it ends at 36 and stays, giving exactly 40.
    struct Case {
        std::string name;
        std::size_t max;
        std::string numbered;
    } cases[] = {
        { "Ford", 40, "Ford (2)" },
        { std::string(40, 'x'), 40, std::string(36, 'x') + " (2)" },
        // A two-byte letter that would be cut in half goes whole.
        { std::string(35, 'x') + "\u00e9", 40, std::string(35, 'x') + " (2)" },
        { std::string(34, 'x') + "\u00e9", 40, std::string(34, 'x') + "\u00e9 (2)" },
    };
    for (const Case& k : cases) {
        std::string out = prepared::Numbered(k.name, 2, k.max);
        EXPECT_EQ(out, k.numbered) << k.name;
        EXPECT_LE(out.size(), k.max);
    }
}
