// The one file of creatures and encounters, and the storage of each list: a
// file survives its own text, a file that breaks any rule is refused whole with
// a reason, and a stored list keeps every good record of a damaged text.

#include "prepared/PreparedFile.h"
#include "fight/FightState.h"
#include "prepared/CreatureSample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the same records afresh on each call, so a test can compare what it read back with a new
// call. The first encounter has a catalogue monster with lowered life and conditions, and a hag
// that refers to the creature by id with index -1. The second has full life and no conditions,
// which the text leaves out. Cells count from 0 here and from 1 in the text: cell 5 is written as
// 6.
prepared::File Sample()
{
    creatures::Creature hag = ValidCreature();
    hag.cr = 0.25f;
    hag.armor_class = 13;
    hag.bonus_init = -1;
    hag.test_hit_bonus = 5;
    hag.min_dmg = 2;
    hag.max_dmg = 12;
    hag.monster_class = 2;
    // The line break has to be escaped in the text, and the tag must come back as plain
    // characters. A stat block may hold such a tag, while a name with one is refused below.
    hag.stat_block = "Claws.\nHex: <color=red>";
    prepared::Encounter ford { "Ambush at the ford", true,
        { { 0, "Goblin", 7, "", 66,
              { { conditions::Kind::Poisoned, 0, 2 }, { conditions::Kind::Exhaustion, 3, 0 } } },
            { 3, "Bog Hag", -1, "0a1b2c3d", 100, {} } } };
    prepared::Encounter fresh { "Fresh", false, { { 5, "Goblin", 7, "", 100, {} } } };
    return { { hag }, { ford, fresh } };
}

// The sample's text with one piece replaced.
std::string SampleWith(const std::string& from, const std::string& to)
{
    // Replaces the first match only. A piece that occurs more than once therefore changes the
    // earliest record, unless the search text is long enough to single out a later one, as the
    // closing "}]" after "Goblin" does for the second encounter.
    std::string text = prepared::FileToJson(Sample());
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A piece that is not found has already failed the expectation above. The text is then
    // returned unchanged, because calling replace with npos would throw and hide that message.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(PreparedFile, AFileSurvivesItsOwnText)
{
    prepared::FileRead read = prepared::FileFromJson(prepared::FileToJson(Sample()), kPictures);
    // Stops the test here on a refusal, since the lines below dereference the optional; the reason
    // is printed with the failure.
    ASSERT_TRUE(read.file.has_value()) << read.problem;
    EXPECT_EQ(read.file->creatures, Sample().creatures);
    EXPECT_EQ(read.file->encounters, Sample().encounters);
}

TEST(PreparedFile, AFileThatBreaksOneRuleIsRefusedWithItsReason)
{
    // The padding alone is 1,048,576 bytes, so the whole text is longer than that. It is refused
    // with the same reason as a text that cannot be read at all.
    std::string huge
        = "{\"format\":\"combat-companion-prepared\",\"v\":1,\"pad\":\"" + std::string(1 << 20, 'x') + "\"}";
    // One record more than the 100 allowed. The records are empty and would fail on their own, so
    // the expected reason also shows that the count is judged before the records are.
    std::string many = "{\"format\":\"combat-companion-prepared\",\"v\":1,\"creatures\":[";
    for (int i = 0; i < 101; ++i)
        many += std::string(i ? "," : "") + "{}";
    many += "]}";
    // Each case breaks a single rule and keeps the rest readable, so that the refusal comes from
    // that rule. Where a list or text gets another type, its old content is moved under an extra
    // key "x" to keep the JSON well formed. Cells run from 1 to 6 in the text, so 7 is out of
    // range, and moving the hag from 4 to 1 puts her on the goblin's cell.
    struct Case {
        std::string text;
        // A part of the reason, searched for anywhere in it. A record is named by number and name,
        // as in "Creature 1 (Bog Hag)", but by number alone when its name is the thing refused, so
        // an unfit name is not repeated.
        const char* says;
    } cases[] = {
        { "", "not a file of creatures" },
        { "{\"format\":", "not a file of creatures" },
        { "[]", "not a file of creatures" },
        { "{\"v\":1,\"creatures\":[]}", "not a file of creatures" },
        { SampleWith("\"v\":1", "\"v\":2"), "another version" },
        { SampleWith("\"creatures\":[", "\"creatures\":7,\"x\":["), "not a list" },
        { huge, "not a file of creatures" },
        { many, "more than 100 creatures" },
        { SampleWith("\"armorClass\":13", "\"armorClass\":\"13\""),
            "Creature 1 (Bog Hag): \"armorClass\" is not a whole number" },
        { SampleWith("\"armorClass\":13", "\"armorClass\":12.5"), "\"armorClass\" is not a whole number" },
        { SampleWith("\"armorClass\":13,", ""), "\"armorClass\" is missing" },
        { SampleWith("\"armorClass\":13", "\"armorClass\":99"),
            "Creature 1 (Bog Hag): the armour class is a whole number" },
        { SampleWith("\"damage\":[2,12]", "\"damage\":[12,2]"), "the damage is two whole numbers" },
        { SampleWith("\"damage\":[2,12]", "\"damage\":[2]"), "\"damage\" is not two whole numbers" },
        { SampleWith("\"superior\"", "\"mythic\""), "\"resistanceClass\" is not basic" },
        { SampleWith("\"troll\"", "\"dragon\""), "the picture is not one of the app's pictures" },
        { SampleWith("\"Bog Hag\",\"picture\"", "\"<b>Hag</b>\",\"picture\""), "Creature 1: the name holds" },
        { SampleWith("\"challenge\":0.25", "\"challenge\":0.3"), "the challenge is one of" },
        { SampleWith("\"statBlock\":\"Claws.", "\"statBlock\":[\"Claws.\"],\"x\":\""),
            "\"statBlock\" is not a text" },
        { SampleWith("\"creatures\":[{",
              "\"creatures\":[{\"id\":\"0a1b2c3d\",\"name\":\"Twin\",\"challenge\":1,"
              "\"armorClass\":1,\"initiativeBonus\":0,\"attackBonus\":0,\"damage\":[1,1],"
              "\"resistanceClass\":\"basic\",\"picture\":\"bat\"},{"),
            "Creature 2 (Bog Hag): another creature of the file has its id" },
        { SampleWith("\"creatures\":[{", "\"creatures\":[7,{"), "Creature 1: it is not a record" },
        { SampleWith("\"monsters\":[{\"cell\":6", "\"monsters\":[{\"cell\":7"),
            "Encounter 2 (Fresh): monster 1: its cell" },
        { SampleWith("{\"cell\":4,", "{\"cell\":1,"), "another monster stands there" },
        { SampleWith("\"monsters\":[{\"cell\":6,\"monster\":7,\"name\":\"Goblin\"}]", "\"monsters\":[]"),
            "one to six monsters" },
        { SampleWith("\"creature\":\"0a1b2c3d\"", "\"creature\":\"0a1b2c3d\",\"monster\":2"),
            "are both given" },
        { SampleWith("\"monster\":7,\"name\":\"Goblin\"}]", "\"name\":\"Goblin\"}]"),
            "\"monster\" or \"creature\" is missing" },
        { SampleWith("\"poisoned\"", "\"cursed\""), "names a condition the app does not know" },
        { SampleWith("\"life\":66", "\"life\":0"), "its life is not from 1 to 100" },
        { SampleWith("\"level\":3", "\"level\":9"), "out of its range" },
        { SampleWith("\"Ambush at the ford\"", "\"\""), "Encounter 1: give the encounter a name" },
        // Names that would show as something else, in the file's own escapes.
        { SampleWith("\"Bog Hag\",\"picture\"", "\"Bog\\u202eHag\",\"picture\""),
            "Creature 1: the name holds a character it cannot have: U+202E (a direction control)" },
        { SampleWith("\"Bog Hag\",\"picture\"", "\"Bog\\u0085Hag\",\"picture\""),
            "U+0085 (a control character)" },
        { SampleWith("\"Ambush at the ford\"", "\"Ambush\\u200b at the ford\""),
            "Encounter 1: the name holds a character it cannot have: U+200B (an invisible character)" },
        { SampleWith("\"name\":\"Goblin\"", "\"name\":\"Gob\\u2066lin\""),
            "its name is missing or cannot be shown" },
        { SampleWith("\"statBlock\":\"Claws.", "\"statBlock\":\"Claws.\\u0000"),
            "U+0000 (a control character)" },
    };
    for (const Case& k : cases) {
        prepared::FileRead read = prepared::FileFromJson(k.text, kPictures);
        // A refusal leaves no file at all, not even the records that were good, and the reason
        // must name the broken rule.
        EXPECT_FALSE(read.file.has_value()) << k.says;
        EXPECT_NE(read.problem.find(k.says), std::string::npos)
            << "wanted: " << k.says << "\ngot: " << read.problem;
    }
}

TEST(PreparedFile, StoredCreaturesKeepEveryGoodRecordOfADamagedText)
{
    std::string good = prepared::CreaturesToJson(Sample().creatures);
    // Reading a stored list has three outcomes: no value when the text is not such a list, records
    // with complete set when nothing was lost, and records without it when some were dropped. The
    // last argument is the picture used for a creature whose own is unknown.
    auto back = prepared::CreaturesFromJson(good, kPictures, "bat");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->complete);
    EXPECT_EQ(back->records, Sample().creatures);

    // One broken record beside the good one: the good one stays, the loss is said.
    std::string damaged = good;
    // The 13 characters replaced are exactly the key, colon and opening bracket. The new text
    // repeats them and adds a record that has nothing but an id, followed by a comma, so the good
    // record after it stays intact.
    damaged.replace(damaged.find("\"creatures\":["), 13, "\"creatures\":[{\"id\":\"x\"},");
    back = prepared::CreaturesFromJson(damaged, kPictures, "bat");
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->complete);
    EXPECT_EQ(back->records, Sample().creatures);

    // A picture that no longer ships: the creature stays, with the fallback.
    std::string renamed = good;
    // Quotes included, the picture's name is 7 characters long. An imported file with an unknown
    // picture is refused, but here the creature is kept and the list still counts as complete,
    // since no record was lost.
    renamed.replace(renamed.find("\"troll\""), 7, "\"gone\"");
    back = prepared::CreaturesFromJson(renamed, kPictures, "bat");
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->records.size(), 1u);
    EXPECT_TRUE(back->complete);
    EXPECT_EQ(back->records[0].icon, "bat");

    // Not an object, no list, another version, or a list of the wrong type: these give no value
    // instead of an empty list, so a caller can tell an unreadable store from one that holds
    // nothing.
    for (const char* foreign :
        { "", "[]", "{\"v\":1}", "{\"v\":2,\"creatures\":[]}", "{\"v\":1,\"creatures\":{}}" })
        EXPECT_FALSE(prepared::CreaturesFromJson(foreign, kPictures, "bat").has_value()) << foreign;
}

TEST(PreparedFile, StoredEncountersKeepEveryGoodRecordOfADamagedText)
{
    std::string good = prepared::EncountersToJson(Sample().encounters);
    // No creatures are passed in, so the hag's creature id must come back just as it was written.
    auto back = prepared::EncountersFromJson(good);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->records, Sample().encounters);
    std::string damaged = good;
    // The 14 characters are the key, colon and opening bracket again. The record put in front has
    // a name but no monsters, which breaks the rule of one to six, so it is dropped and the list
    // is marked incomplete.
    damaged.replace(
        damaged.find("\"encounters\":["), 14, "\"encounters\":[{\"name\":\"Empty\",\"monsters\":[]},");
    back = prepared::EncountersFromJson(damaged);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->complete);
    EXPECT_EQ(back->records, Sample().encounters);
    EXPECT_FALSE(prepared::EncountersFromJson("{\"v\":1,\"encounters\":7}").has_value());
}

TEST(PreparedFile, AStoredFightNamesItsCreaturesAndReadsAsBeforeWithoutThem)
{
    fight::Saved saved;
    // One cell holds a kept creature, with index -1 and an id, and the other a catalogue monster
    // with an index and no id. Comparing the whole state also covers the cells left at their
    // defaults.
    saved.state.cells[0] = { true, -1, "Bog Hag", 50, 12, 1, {}, "0a1b2c3d" };
    saved.state.cells[1] = { true, 4, "Goblin", 100, 0, 1, {}, "" };
    auto back = fight::FromJson(fight::ToJson(saved));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->state, saved.state);
    // A fight stored before creatures existed: no "creature" field anywhere.
    auto old
        = fight::FromJson("{\"v\":1,\"state\":{\"cells\":[{\"shown\":true,\"monster\":3,\"name\":\"Orc\","
                          "\"life\":40,\"init\":0,\"number\":1,\"conditions\":[]}],\"numbers\":{\"Orc\":1},"
                          "\"round\":0},\"history\":[]}");
    ASSERT_TRUE(old.has_value());
    EXPECT_TRUE(old->state.cells[0].shown);
    EXPECT_EQ(old->state.cells[0].monster, 3);
    // A missing field reads as no creature, so the cell keeps its catalogue index 3 and its life
    // of 40 instead of the fight being refused.
    EXPECT_EQ(old->state.cells[0].creature, "");
    EXPECT_EQ(old->state.cells[0].life, 40);
}
