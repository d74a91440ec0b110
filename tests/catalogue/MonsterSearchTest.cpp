/*
 * Checks how a name search folds text, matches words, filters by rating band and type, and ranks
 * what it finds. The matching and ranking tests build a list of Monster pointers, hand it to
 * MonsterSearch and get back one char per list position, which a helper turns into names to
 * compare with a table row. A query is text, band and type in that order; empty text, Band::Any or
 * an empty type leaves that part open.
 */
#include "catalogue/MonsterSearch.h"
#include "catalogue/Monster.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>

using Band = MonsterSearch::Band;

namespace {

// A few definitions and the search over them, in this order.
struct Catalogue {
    // Declared before the search, so it is built first and destroyed last; the pointers given to
    // the search point into these elements.
    std::deque<Monster> defs;
    MonsterSearch search;

    Catalogue()
    {
        add("Goblin", 0.25f, "humanoid");
        add("Goblin Archer", 0.25f, "humanoid");
        add("Hobgoblin", 0.5f, "humanoid");
        add("Orc", 0.5f, "humanoid");
        add("Ghoul", 1, "undead");
        add("Ézékiel the Wight", 3, "undead");
        add("Odd One", 1.5f, ""); // the app's own: a rating the bands skip, no type
        add("Ancient Red Dragon", 24, "dragon");
        std::vector<const Monster*> list;
        for (const Monster& m : defs)
            list.push_back(&m);
        search = MonsterSearch(list);
    }
    void add(const char* name, float cr, const char* type)
    {
        Monster& m = defs.emplace_back();
        m.name = name;
        m.cr = cr;
        m.creature_type = type;
    }
    // The names that match, in list order.
    std::vector<std::string> find(MonsterSearch::Query q) const
    {
        // Match fills one entry per definition, non-zero for a hit. The index is used on defs
        // directly, which holds because the constructor listed the elements in their own order.
        std::vector<char> matches;
        search.Match(q, matches);
        std::vector<std::string> out;
        for (size_t i = 0; i < matches.size(); ++i)
            if (matches[i])
                out.push_back(defs[i].name);
        return out;
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST(MonsterSearch, FoldsCaseAndAccents)
{
    // Folding can change the length: "Ĳ" becomes two letters, while the bytes CC 81 after the
    // first e vanish and C3 A9 becomes a plain e, giving "ete". In the broken rows C3 is followed
    // by a blank and E2 82 ends one byte short of a character.
    struct Case {
        const char* text;
        const char* folded;
    } cases[] = {
        { "Goblin", "goblin" },
        { "HOBGOBLIN", "hobgoblin" },
        { "Ézékiel", "ezekiel" },
        { "ÀÉÎÕÜÇÑÝ àéîõüçñýÿ", "aeioucny aeioucnyy" },
        { "Æther Œuvre", "aether oeuvre" },
        { "Straße Þorn", "strasse thorn" },
        { "Łódź Žižek Őr ſ", "lodz zizek or s" },
        { "Ĳssel", "ijssel" },
        { "e\xCC\x81t\xC3\xA9", "ete" }, // a decomposed accent is dropped
        { "2 × 3 ÷ 1", "2 × 3 ÷ 1" }, // signs of the block stay
        { "Ωmega 鬼", "Ωmega 鬼" }, // beyond the Latin letters, kept
        { "bad \xC3 byte \xFF", "bad \xC3 byte \xFF" }, // not UTF-8: kept byte for byte
        { "cut \xE2\x82", "cut \xE2\x82" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonsterSearch::Fold(c.text), c.folded) << c.text;
}

TEST(MonsterSearch, ByNameAnywhereIgnoringCaseAndAccents)
{
    Catalogue cat;
    // Each word of the text has to occur somewhere in the name, in whatever order: "arch gob"
    // finds Goblin Archer, while "gob zzz" finds nothing because one word is missing. Blank text
    // with no filter finds nothing rather than the whole list.
    struct Case {
        const char* text;
        Names names;
    } cases[] = {
        { "gob", { "Goblin", "Goblin Archer", "Hobgoblin" } },
        { "GOB", { "Goblin", "Goblin Archer", "Hobgoblin" } },
        { "lin", { "Goblin", "Goblin Archer", "Hobgoblin" } },
        { "  gob   arch ", { "Goblin Archer" } },
        { "arch gob", { "Goblin Archer" } },
        { "ezek", { "Ézékiel the Wight" } },
        { "ÉZÉK", { "Ézékiel the Wight" } },
        { "dragon red", { "Ancient Red Dragon" } },
        { "zzz", {} },
        { "gob zzz", {} },
        { "", {} },
        { "   ", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(cat.find({ c.text, Band::Any, "" }), c.names) << '"' << c.text << '"';
}

TEST(MonsterSearch, QuickFiltersAloneListTheirWholeBandOrType)
{
    Catalogue cat;
    // The parts narrow each other: UpTo1 with undead keeps Ghoul at 1 and drops the Wight at 3,
    // and "o" occurs in many names but one dragon remains. With a filter set, empty text no longer
    // means an empty result.
    struct Case {
        const char* text;
        Band band;
        const char* type;
        Names names;
    } cases[] = {
        { "", Band::UpTo1, "", { "Goblin", "Goblin Archer", "Hobgoblin", "Orc", "Ghoul" } },
        { "", Band::From2To4, "", { "Ézékiel the Wight", "Odd One" } },
        { "", Band::From5To10, "", {} },
        { "", Band::From17, "", { "Ancient Red Dragon" } },
        { "", Band::Any, "undead", { "Ghoul", "Ézékiel the Wight" } },
        { "", Band::UpTo1, "undead", { "Ghoul" } },
        { "gob", Band::UpTo1, "", { "Goblin", "Goblin Archer", "Hobgoblin" } },
        { "gob", Band::From2To4, "", {} },
        { "o", Band::Any, "dragon", { "Ancient Red Dragon" } },
        { "", Band::Any, "fey", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(cat.find({ c.text, c.band, c.type }), c.names)
            << '"' << c.text << "\", band " << static_cast<int>(c.band) << ", type " << c.type;
}

TEST(MonsterSearch, BandsByTheRatingsUpperEnd)
{
    // A rating between two bands goes to the higher one: 1.5 is past 1 and lands in From2To4, 16.5
    // in From17. NaN compares false with every number, so it needs a settled place: like a
    // negative rating, it belongs in the lowest band.
    struct Case {
        float cr;
        Band band;
    } cases[] = {
        { 0, Band::UpTo1 },
        { 0.125f, Band::UpTo1 },
        { 1, Band::UpTo1 },
        { 1.5f, Band::From2To4 },
        { 2, Band::From2To4 },
        { 4, Band::From2To4 },
        { 4.5f, Band::From5To10 },
        { 5, Band::From5To10 },
        { 10, Band::From5To10 },
        { 11, Band::From11To16 },
        { 16, Band::From11To16 },
        { 16.5f, Band::From17 },
        { 17, Band::From17 },
        { 30, Band::From17 },
        { -1, Band::UpTo1 },
        { std::numeric_limits<float>::quiet_NaN(), Band::UpTo1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonsterSearch::BandOf(c.cr), c.band) << "CR " << c.cr;
    EXPECT_STREQ(MonsterSearch::BandCaption(Band::UpTo1), "0-1");
    EXPECT_STREQ(MonsterSearch::BandCaption(Band::From17), "17+");
}

TEST(MonsterSearch, ResultsRankTheExactNameThenNamesStartingWithTheWordsThenTheRest)
{
    // In name order, as the results list them before ranking.
    std::deque<Monster> defs;
    // Pointers are taken while defs still grows. That works because emplace_back on a deque leaves
    // existing elements where they are; a vector could move them and leave the list dangling.
    std::vector<const Monster*> list;
    for (const char* name :
        { "Dire Wolf", "Giant Wolf Spider", "Werewolf", "Winter Wolf", "Wolf", "Wolf Spider", "Wolfhound" }) {
        // Just the name is set, so the row that filters by UpTo1 depends on a new Monster's
        // default rating lying in that band.
        defs.emplace_back().name = name;
        list.push_back(&defs.back());
    }
    MonsterSearch search(list);
    // The names in the order the results stand: by rank, equal ranks as listed.
    auto ranked = [&](const char* text, Band band = Band::Any) {
        std::vector<char> ranks;
        search.Rank({ text, band, "" }, ranks);
        std::vector<std::string> out;
        // The outer loop goes from the best rank to the last and the inner one through the list,
        // so equal ranks keep the list order. An entry with none of these ranks is left out.
        for (char rank : { MonsterSearch::Exact, MonsterSearch::Start, MonsterSearch::Rest })
            for (size_t i = 0; i < ranks.size(); ++i)
                if (ranks[i] == rank)
                    out.push_back(defs[i].name);
        return out;
    };
    // For "wolf", Wolf is exact, Wolf Spider and Wolfhound start with it, and the other four
    // merely contain it. "wol" has no exact name, yet gives the same order because Wolf stands
    // first among the names that start with it.
    struct Case {
        const char* text;
        Band band;
        Names names;
    } cases[] = {
        { "wolf", Band::Any,
            { "Wolf", "Wolf Spider", "Wolfhound", "Dire Wolf", "Giant Wolf Spider", "Werewolf",
                "Winter Wolf" } },
        { "  WOLF  ", Band::Any,
            { "Wolf", "Wolf Spider", "Wolfhound", "Dire Wolf", "Giant Wolf Spider", "Werewolf",
                "Winter Wolf" } },
        { "wolf spider", Band::Any, { "Wolf Spider", "Giant Wolf Spider" } },
        { "giant wolf", Band::Any, { "Giant Wolf Spider" } },
        { "spider wolf", Band::Any, { "Giant Wolf Spider", "Wolf Spider" } }, // words out of order: no prefix
        { "wol", Band::Any,
            { "Wolf", "Wolf Spider", "Wolfhound", "Dire Wolf", "Giant Wolf Spider", "Werewolf",
                "Winter Wolf" } },
        { "", Band::UpTo1,
            { "Dire Wolf", "Giant Wolf Spider", "Werewolf", "Winter Wolf", "Wolf", "Wolf Spider",
                "Wolfhound" } }, // a filter alone keeps the name order
    };
    for (const Case& c : cases)
        EXPECT_EQ(ranked(c.text, c.band), c.names) << '"' << c.text << '"';
}
