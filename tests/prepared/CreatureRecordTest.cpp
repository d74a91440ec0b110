// The rules of a creature of the game master's own: each broken rule is named
// in a sentence of its own, and the edges of every range are inside.

#include "platform/JsonUtf8.h"
#include "prepared/CreatureSample.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Checks creatures::Problem, which returns an empty string for a creature it accepts and a
// sentence for one it refuses. The tests start from the valid sample, change it and compare the
// answer, first field by field, then at the edges of the ranges, then character by character and
// by length. The last checks cover the lookups beside it, which turn a challenge or a class word
// into an index and answer -1 for one they do not know.
TEST(CreatureRecord, EachBrokenRuleIsNamed)
{
    struct Case {
        const char* what;
        // Takes the creature by reference, so a case breaks the copy that the loop then hands to
        // Problem.
        std::function<void(creatures::Creature&)> change;
        const char* says;
    } cases[] = {
        { "no name", [](auto& c) { c.name = ""; }, "Give the creature a name" },
        { "only blanks", [](auto& c) { c.name = "   "; }, "Give the creature a name" },
        { "a name too long", [](auto& c) { c.name = std::string(61, 'a'); }, "too long" },
        { "a tag in the name", [](auto& c) { c.name = "<size=90>Hag"; }, "< or >" },
        { "a line break in the name", [](auto& c) { c.name = "Bog\nHag"; }, "cannot have" },
        { "a broken UTF-8 byte", [](auto& c) { c.name = "Bog \xC3"; }, "cannot have" },
        { "an encoded surrogate", [](auto& c) { c.name = "Hag \xED\xA0\x80"; }, "cannot have" },
        { "blanks around the name", [](auto& c) { c.name = " Hag"; }, "cannot have" },
        { "a challenge between steps", [](auto& c) { c.cr = 0.3f; }, "challenge" },
        { "a challenge past 30", [](auto& c) { c.cr = 31; }, "challenge" },
        { "armour class below 0", [](auto& c) { c.armor_class = -1; }, "armour class" },
        { "armour class above 40", [](auto& c) { c.armor_class = 41; }, "armour class" },
        { "initiative bonus below -10", [](auto& c) { c.bonus_init = -11; }, "initiative bonus" },
        { "initiative bonus above 20", [](auto& c) { c.bonus_init = 21; }, "initiative bonus" },
        { "attack bonus above 30", [](auto& c) { c.test_hit_bonus = 31; }, "attack bonus" },
        { "least damage above most", [](auto& c) { c.min_dmg = 7; }, "damage" },
        { "negative damage", [](auto& c) { c.min_dmg = -1; }, "damage" },
        { "damage above 999", [](auto& c) { c.max_dmg = 1000; }, "damage" },
        { "a class past legendary", [](auto& c) { c.monster_class = 5; }, "resistance class" },
        { "a class below basic", [](auto& c) { c.monster_class = -1; }, "resistance class" },
        { "a picture that does not ship", [](auto& c) { c.icon = "../../etc/passwd"; }, "picture" },
        { "no picture", [](auto& c) { c.icon = ""; }, "picture" },
        { "a stat block too long", [](auto& c) { c.stat_block = std::string(4001, 'x'); }, "too long" },
        { "a control character in the stat block", [](auto& c) { c.stat_block = "a\x01"; }, "cannot have" },
        { "no id", [](auto& c) { c.id = ""; }, "id" },
        { "an id with a slash", [](auto& c) { c.id = "a/b"; }, "id" },
    };
    // If the sample itself broke a rule, a case below could pass or fail for a reason other than
    // its own change, so the test stops here.
    ASSERT_EQ(creatures::Problem(ValidCreature(), kPictures), "");
    for (const Case& k : cases) {
        // A fresh copy for each case, so that one broken field cannot hide the next.
        creatures::Creature c = ValidCreature();
        k.change(c);
        std::string problem = creatures::Problem(c, kPictures);
        // A fragment is enough here. Several rules share words such as "too long" and "cannot
        // have", so the failure text adds the case's name and the whole sentence.
        EXPECT_NE(problem.find(k.says), std::string::npos) << k.what << ": " << problem;
    }
}

TEST(CreatureRecord, TheEdgesOfEachRangeAreInside)
{
    creatures::Creature low = ValidCreature();
    low.name = std::string(60, 'a');
    // One eighth is exact in a float, so it can be matched against the list of challenges without
    // rounding.
    low.cr = 0.125f;
    low.armor_class = 0;
    low.bonus_init = -10;
    low.test_hit_bonus = -10;
    // Least and most may be equal: the rule refuses a least damage above the most, not one that
    // meets it. The high creature repeats this at 999.
    low.min_dmg = 0;
    low.max_dmg = 0;
    low.monster_class = 0;
    // Line breaks, tabs and what looks like a tag are the game master's own words.
    low.stat_block = "Claws.\n\t<color=red>Hex</color>";
    EXPECT_EQ(creatures::Problem(low, kPictures), "");

    creatures::Creature high = ValidCreature();
    high.name = "Ünder-Bäüm \u00c6lf";
    high.cr = 30;
    high.armor_class = 40;
    high.bonus_init = 20;
    high.test_hit_bonus = 30;
    high.min_dmg = 999;
    high.max_dmg = 999;
    high.monster_class = 4;
    // The last length that is taken; 4001 is refused above.
    high.stat_block = std::string(4000, 'x');
    EXPECT_EQ(creatures::Problem(high, kPictures), "");
}

namespace {

// A character as UTF-8, as the app's JSON writer spells it.
std::string Utf8(char32_t cp)
{
    std::string out;
    plat::json_utf8::AppendUtf8(out, static_cast<unsigned>(cp));
    return out;
}

} // namespace

TEST(CreatureRecord, ACharacterThatShowsAsSomethingElseIsRefusedByName)
{
    // Each family at its edges, with the kind the sentence gives.
    struct Case {
        // Wide enough for U+E0041, which does not fit in 16 bits.
        char32_t cp;
        const char* says;
    } refused[] = {
        { 0x0000, "U+0000 (a control character)" },
        { 0x0009, "U+0009 (a control character)" },
        { 0x001F, "U+001F (a control character)" },
        { 0x007F, "U+007F (a control character)" },
        { 0x0085, "U+0085 (a control character)" },
        { 0x009F, "U+009F (a control character)" },
        { 0x00AD, "U+00AD (an invisible character)" },
        { 0x061C, "U+061C (a direction control)" },
        { 0x180E, "U+180E (an invisible character)" },
        { 0x200B, "U+200B (an invisible character)" },
        { 0x200D, "U+200D (an invisible character)" },
        { 0x200F, "U+200F (a direction control)" },
        { 0x2028, "U+2028 (a control character)" },
        { 0x202A, "U+202A (a direction control)" },
        { 0x202E, "U+202E (a direction control)" },
        { 0x2060, "U+2060 (an invisible character)" },
        { 0x2066, "U+2066 (a direction control)" },
        { 0x2069, "U+2069 (a direction control)" },
        { 0x3164, "U+3164 (an invisible character)" },
        { 0xFEFF, "U+FEFF (an invisible character)" },
        { 0xE0041, "U+E0041 (an invisible character)" },
    };
    for (const Case& k : refused) {
        creatures::Creature c = ValidCreature();
        // A std::string carries its length, so U+0000 stands in the middle of the name and does
        // not end it.
        c.name = "Bog" + Utf8(k.cp) + "Hag";
        // Compares the whole sentence: the code point is written in capital hex with at least four
        // digits, so 9 reads U+0009, while U+E0041 keeps its five.
        EXPECT_EQ(creatures::Problem(c, kPictures),
            std::string("The name holds a character it cannot have: ") + k.says + ".");
        c = ValidCreature();
        c.stat_block = "Claws." + Utf8(k.cp);
        std::string problem = creatures::Problem(c, kPictures);
        // The tab is the one listed character that the two fields treat differently: a name
        // refuses it, a stat block takes it.
        if (k.cp == '\t')
            EXPECT_EQ(problem, "") << "a stat block keeps its tabs";
        else
            EXPECT_EQ(
                problem, std::string("The stat block holds a character it cannot have: ") + k.says + ".");
    }
    // Their neighbours, and what a name in another script or with an emoji needs.
    for (char32_t cp : { 0x0020u, 0x00A0u, 0x00AEu, 0x061Bu, 0x200Au, 0x2010u, 0x2030u, 0x2070u, 0x3163u,
             0xFE0Fu, 0xFFFDu, 0x1F409u }) {
        // The character is placed inside the name because U+0020 is among them: a blank between
        // words is fine, while one at either end is refused.
        creatures::Creature c = ValidCreature();
        c.name = "Bog" + Utf8(cp) + "Hag";
        EXPECT_EQ(creatures::Problem(c, kPictures), "") << std::hex << static_cast<unsigned>(cp);
    }
}

TEST(CreatureRecord, TheLengthsCountCharactersNotBytes)
{
    const std::string zhe = "\xd0\x96"; // two bytes, one letter
    const std::string dragon = Utf8(0x1F409); // four bytes
    // Repeats a whole text; the std::string constructor that takes a count repeats a single byte
    // and would split these letters.
    auto times = [](const std::string& s, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i)
            out += s;
        return out;
    };
    // Lengths where bytes and characters disagree: 31 letters of two bytes make 62 bytes and still
    // pass the limit of 60, and 60 dragons pass with 240.
    struct Case {
        std::string name;
        std::string stat_block;
        const char* says; // empty: taken
    } cases[] = {
        { times(zhe, 31), "", "" },
        { times(zhe, 60), "", "" },
        { times(dragon, 60), "", "" },
        { times(zhe, 61), "", "The name is too long: 60 characters at most." },
        { "Hag", times(zhe, 4000), "" },
        { "Hag", times(zhe, 4001), "The stat block is too long: 4000 characters at most." },
    };
    for (const Case& k : cases) {
        creatures::Creature c = ValidCreature();
        c.name = k.name;
        c.stat_block = k.stat_block;
        EXPECT_EQ(creatures::Problem(c, kPictures), k.says) << k.name.size() << " " << k.stat_block.size();
    }
    // Two, four and one byte make three characters. The "a" is a literal of its own because the
    // escape before it would otherwise take it as another hex digit.
    EXPECT_EQ(creatures::CharCount("\xd0\x96\xf0\x9f\x90\x89"
                                   "a"),
        3u);
    // 0xFF cannot begin a UTF-8 character and 0xD0 lacks its second byte, so each counts by
    // itself.
    EXPECT_EQ(creatures::CharCount("\xff\xd0"), 2u) << "a stray byte counts as one";
}

TEST(CreatureRecord, TheChallengesAreTheRatingsOfTheRules)
{
    const auto& all = creatures::Challenges();
    ASSERT_EQ(all.size(), 34u);
    EXPECT_EQ(all[1], 0.125f);
    EXPECT_EQ(all.back(), 30.f);
    // An index into the list, where 0.125 stands at 1. A value between two steps gets -1 and is
    // not rounded to a neighbour.
    EXPECT_EQ(creatures::ChallengeIndex(0.5f), 3);
    EXPECT_EQ(creatures::ChallengeIndex(1.5f), -1);
    // The word is matched with its case. The -1 for an unknown word is also a class that Problem
    // refuses, so it cannot slip through as a valid one.
    EXPECT_EQ(creatures::ClassOf("epic"), 3);
    EXPECT_EQ(creatures::ClassOf("Epic"), -1);
}
