/*
 * Checks the texts, tints and visibility that PanelCtrl gives a monster: the short summary, the
 * advantage buttons and the full stat block read from a JSON library. The Info tests begin with
 * one selected cell, change monster or cell fields, call the panel or the board, and compare the
 * label texts exactly, markup and spaces included. The stat block is opened through the board's
 * toggle, so the selected cell decides whose record is looked up. The tests outside Info build
 * their own DiceFixture, because they vary whether the library is present and readable.
 */
#include "dice/DiceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ADV = MonsterCell::ADV_TYPE;
using CLASS = Monster::MONSTER_CLASS;

// The records take different paths through the stat block: Goblin fills the block but has an empty
// cha_mod, Orc and Troll lack most keys, Troll has an empty senses text, and Odd holds values of
// the wrong type or size. The actions texts begin with a space and the expected output has a
// single space after the heading, so keep those leading spaces when editing.
const char* kLibrary = R"json({"df":[
  {"name":"Goblin","str":8,"str_mod":"(-1)","dex":14,"dex_mod":"(+2)","con":10,"con_mod":"(+0)",
   "inte":10,"inte_mod":"(+0)","wis":8,"wis_mod":"(-1)","cha":8,"cha_mod":"",
   "senses":"darkvision 60 ft.","skills":"Stealth +6","traits":"Nimble Escape.",
   "actions":" Scimitar. +4 to hit.","legend_actions":" Dash."},
  {"name":"Orc","str":16,"str_mod":"(+3)","actions":" Greataxe."},
  {"name":"Troll","str":18,"str_mod":"(+4)","senses":"","actions":" Claw."},
  {"name":"Odd","str":"8","str_mod":"(-1)","dex":1.5,"con":null,"inte":99999999999,"wis":-1,"wis_mod":"(-5)"}
]})json";

// Expected description when no record is found. The tests append ten newlines to it, which are
// part of the exact text the panel writes.
const std::string kNotice
    = "This monster is a variation of a known monster, is unique from the app or has no "
      "copyright permission to access full info.";

struct Info : FirstCellSelected {
    // Bound while the fixture is being constructed, so f.panel must already point at the
    // controller before SetUp runs.
    PanelCtrl& panel = *f.panel;

    void SetUp() override
    {
        // The library is handed over before the start, the same order the load failure test below
        // uses.
        f.library(kLibrary);
        start_selected();
    }
    static std::string text(const plat::Label* l) { return l->text(); }
    // Reads the labels in the order str, dex, cons, inte, wis, cha. score_lines builds its labels
    // in that same order, so a change to one must be made in the other or the comparison mixes up
    // scores.
    std::vector<std::string> scores() const
    {
        std::vector<std::string> out;
        for (auto* l : { panel.str, panel.dex, panel.cons, panel.inte, panel.wis, panel.cha })
            out.push_back(l->text());
        return out;
    }
    // The six score lines as the panel writes them, from what follows each label.
    static std::vector<std::string> score_lines(const std::array<const char*, 6>& values)
    {
        // These are label texts, not record keys: the record says con where the label says cons.
        // The value is appended untouched, so "8 (-1)" becomes "<color=#fffffff>str:</color> 8
        // (-1)" and a trailing space in the value stays significant.
        const char* const labels[] = { "str", "dex", "cons", "inte", "wis", "cha" };
        std::vector<std::string> out;
        for (size_t i = 0; i < values.size(); ++i)
            out.push_back(std::string("<color=#fffffff>") + labels[i] + ":</color> " + values[i]);
        return out;
    }
    // True only when both panels are up. A false result does not say which one is hidden, so the
    // closing test checks the two panels separately.
    bool full_shown() const { return panel.fullstatsPanel->is_shown() && panel.fulldescPanel->is_shown(); }
};

} // namespace

TEST_F(Info, ShowCharInfoWritesEveryLineOfTheMonster)
{
    m->name = "Goblin Boss";
    m->icon = "goblin-head";
    m->cr = 0.25f;
    m->min_dmg = 2;
    m->max_dmg = 7;
    m->armorClass = 15;
    m->bonus_init = 2;
    m->testHit_bonus = 4;
    m->desc = "Small<br>and mean";
    m->monsterClass = CLASS::AVERAGE;

    panel.ShowCharInfo(mc);
    EXPECT_TRUE(panel.charInfoPanel->is_shown());
    EXPECT_EQ(panel.charIcon->sprite(), "goblin-head");
    EXPECT_EQ(text(panel.charTittle), "Goblin Boss");
    EXPECT_EQ(text(panel.charCr), "0.25");
    EXPECT_EQ(text(panel.charDmgRange), "<color= #fffffff>Dmg :</color> 2-7");
    EXPECT_EQ(text(panel.charArmorClass), "<color= #fffffff>AC :</color> 15");
    EXPECT_EQ(text(panel.charInitBonus), "<color= #fffffff>Init :</color>+2");
    EXPECT_EQ(text(panel.charDiceTestResult), "<color=#5E895B>+ 4</color>");
    EXPECT_EQ(text(panel.charDesc), "Small and mean");
    EXPECT_EQ(text(panel.charMClass), "<color=#fffffff>Monster class :</color> average");
    // The summary also refreshes the advantage buttons: the test never calls ShowAdvantageStatus
    // itself, yet the normal button carries its lit colour.
    EXPECT_EQ(panel.normalSet->element().get<plat::Image>()->tint(), DiceFixture::kNormal);
}

TEST_F(Info, NumbersAndNamesOfTheSummary)
{
    struct Case {
        int bonus_init;
        std::string init;
    };
    // A positive bonus gets a plus sign directly after the closing tag, as in "</color>+1". Zero
    // and negative values get no plus, and their space sits inside the tag, as in "Init :
    // </color>-2".
    for (const Case& c :
        { Case { 1, "<color= #fffffff>Init :</color>+1" }, Case { 0, "<color= #fffffff>Init : </color>0" },
            Case { -2, "<color= #fffffff>Init : </color>-2" } }) {
        m->bonus_init = c.bonus_init;
        panel.ShowCharInfo(mc);
        EXPECT_EQ(text(panel.charInitBonus), c.init);
    }

    // These ratings are exact in binary floating point, so the text shows no rounding digits.
    // Whole numbers print without a decimal point: 17 gives "17".
    const std::pair<float, const char*> crs[]
        = { { 0.125f, "0.125" }, { 0.25f, "0.25" }, { 0.5f, "0.5" }, { 1, "1" }, { 17, "17" }, { 0, "0" } };
    for (auto [cr, shown] : crs) {
        m->cr = cr;
        panel.ShowCharInfo(mc);
        EXPECT_EQ(text(panel.charCr), shown);
    }

    // The cast value 9 stands outside the named classes and is shown as its number instead of a
    // name.
    const std::pair<CLASS, const char*> classes[]
        = { { CLASS::BASIC, "basic" }, { CLASS::AVERAGE, "average" }, { CLASS::SUPERIOR, "superior" },
              { CLASS::EPIC, "epic" }, { CLASS::LEGENDARY, "legendary" }, { static_cast<CLASS>(9), "9" } };
    for (auto [cls, name] : classes) {
        m->monsterClass = cls;
        panel.ShowCharInfo(mc);
        EXPECT_EQ(text(panel.charMClass), std::string("<color=#fffffff>Monster class :</color> ") + name);
    }

    // Each lower-case <br> becomes one space and nothing is trimmed: two at the start give two
    // spaces, so "<br><br>a<br>b<br>" reads "  a b ". Upper-case and self-closing forms are left
    // as they are.
    const std::pair<const char*, const char*> descs[] = { { "<br><br>a<br>b<br>", "  a b " },
        { "no breaks", "no breaks" }, { "<BR> and <br/>", "<BR> and <br/>" }, { "", "" } };
    for (auto [desc, shown] : descs) {
        m->desc = desc;
        panel.ShowCharInfo(mc);
        EXPECT_EQ(text(panel.charDesc), shown);
    }
}

TEST_F(Info, TestHitBonusShowsOnlyWithoutARoll)
{
    m->testHit_bonus = -1;
    // A marker text: if it is still there after ShowCharInfo, the summary did not write to the
    // label. That is the rule for a nonzero result such as 14, where the roll keeps its place.
    panel.charDiceTestResult->set_text("rolled");
    mc->testhit_result = 14;
    panel.ShowCharInfo(mc);
    EXPECT_EQ(text(panel.charDiceTestResult), "rolled");
    mc->testhit_result = 0; // a total of exactly 0 counts as no roll
    panel.ShowCharInfo(mc);
    // The plus sign is a fixed part of this text, not derived from the sign of the bonus, so -1
    // gives "+ -1".
    EXPECT_EQ(text(panel.charDiceTestResult), "<color=#5E895B>+ -1</color>");
}

TEST_F(Info, SelectedMonsterInfoLoadsTheRollsThenTheSummary)
{
    mc->dmg_result = 6;
    mc->testhit_result = 17;
    m->name = "Goblin";
    f.board->ShowSelectedMonsterInfo();
    EXPECT_TRUE(panel.charInfoPanel->is_shown());
    EXPECT_EQ(text(panel.charTittle), "Goblin");
    EXPECT_EQ(text(f.dice->charInfoDmgDiceResult), "6");
    EXPECT_EQ(text(f.dice->charInfoTestDiceResult), "17");

    // Hidden by hand first, so that finding it shown at the end could only be the work of the
    // calls made without a selection.
    panel.charInfoPanel->hide();
    f.board->UnselectAllMCells();
    f.board->ShowSelectedMonsterInfo();
    f.board->ToogleSelectedMonsterFullInfo();
    EXPECT_FALSE(panel.charInfoPanel->is_shown()) << "nothing without a selected cell";
    EXPECT_FALSE(panel.fulldescPanel->is_shown());
}

TEST_F(Info, AdvantageButtonsFollowTheMode)
{
    const plat::Color grey = plat::Color::grey();
    struct Case {
        int i;
        ADV mode;
        plat::Color adv, disadv, normal;
    };
    // The rows run on the same cell and build on each other. The fourth goes back to disadvantage
    // so that the fifth, with 7, shows the earlier mode being kept and not a fall back to the
    // normal roll.
    const Case cases[] = {
        { 0, ADV::HAS_ADV, DiceFixture::kAdv, grey, grey },
        { 1, ADV::HAS_DISADV, grey, DiceFixture::kDisadv, grey },
        { 2, ADV::NORMAL_ROLL, grey, grey, DiceFixture::kNormal },
        { 1, ADV::HAS_DISADV, grey, DiceFixture::kDisadv, grey },
        { 7, ADV::HAS_DISADV, grey, DiceFixture::kDisadv, grey }, // any other value keeps the mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        f.board->SetAdvantageType(c.i);
        EXPECT_EQ(mc->adv, c.mode);
        EXPECT_EQ(f.tint(panel.advantageSet), c.adv);
        EXPECT_EQ(f.tint(panel.disadvantageSet), c.disadv);
        EXPECT_EQ(f.tint(panel.normalSet), c.normal);
    }

    // A mode outside the enumeration changes no colour.
    mc->adv = static_cast<ADV>(5);
    panel.ShowAdvantageStatus(mc);
    EXPECT_EQ(f.tint(panel.disadvantageSet), DiceFixture::kDisadv);
}

TEST_F(Info, FullStatBlockOfAKnownMonster)
{
    m->name = "Goblin";
    f.board->ToogleSelectedMonsterFullInfo();
    ASSERT_TRUE(full_shown());
    // A score line is the number, a space and the modifier. Goblin's empty cha_mod therefore
    // leaves "8 " with its trailing space.
    EXPECT_EQ(scores(), score_lines({ "8 (-1)", "14 (+2)", "10 (+0)", "10 (+0)", "8 (-1)", "8 " }));
    // Senses, skills and traits come first, then the dashed line, then the two kinds of actions.
    // The newline stands before a part, so the block has none at its end.
    EXPECT_EQ(text(panel.full_desc),
        "<color=#5A2323>Senses:</color> darkvision 60 ft."
        "\n<color=#5A2323>Skills:</color> Stealth +6"
        "\n<color=#5A2323>Traits:</color> Nimble Escape."
        "\n------------------------------"
        "\n<color=#5A2323>Actions:</color> Scimitar. +4 to hit."
        "\n<color=#5A2323>Legend. Actions:</color> Dash.");
}

TEST_F(Info, FullStatBlockLeavesOutEmptyParts)
{
    m->name = "Troll";
    f.board->ToogleSelectedMonsterFullInfo();
    // Skills, traits and legendary actions disappear with their headings when the record has none.
    // The Senses heading and the dashed line stay even though the senses text is empty.
    EXPECT_EQ(text(panel.full_desc),
        "<color=#5A2323>Senses:</color> \n------------------------------\n<color=#5A2323>Actions:</color> "
        "Claw.");
    EXPECT_EQ(text(panel.cha), "<color=#fffffff>cha:</color> - ") << "an absent score is a dash";
}

TEST_F(Info, ScoresOfTheWrongTypeShowAsADash)
{
    m->name = "Odd";
    f.board->ToogleSelectedMonsterFullInfo();
    // Only an integer that fits is shown. The string "8", 1.5, null and 99999999999, which is
    // above the 32-bit limit of 2147483647, turn into dashes, while -1 is a valid number and
    // stays. The modifier is read separately, so str still shows "(-1)" behind its dash.
    EXPECT_EQ(scores(), score_lines({ "- (-1)", "- ", "- ", "- ", "-1 (-5)", "- " }));
}

TEST_F(Info, WithoutARecordTheBlockShowsDashesAndTheNotice)
{
    // The reference name is the only one looked up, even when the name has a record.
    m->name = "Goblin";
    m->ref_name = "Goblin Chieftain";
    f.board->ToogleSelectedMonsterFullInfo();
    // Without a record the value is a bare "-". With a record that lacks a score it is "- ",
    // because the space before the modifier is still written.
    EXPECT_EQ(scores(), score_lines({ "-", "-", "-", "-", "-", "-" }));
    EXPECT_EQ(text(panel.full_desc), kNotice + std::string(10, '\n'));

    // A reference name with a record wins over a name without one.
    f.board->ToogleSelectedMonsterFullInfo();
    // The toggle just above closed the block, so these names are first read by the next toggle,
    // which opens it again.
    m->name = "Unknown";
    m->ref_name = "Orc";
    f.board->ToogleSelectedMonsterFullInfo();
    EXPECT_EQ(text(panel.str), "<color=#fffffff>str:</color> 16 (+3)");
}

TEST(InfoWithoutStatBlocks, AMissingResourceGivesTheNoticeForEveryone)
{
    // No library is given to this fixture before it starts, so the lookup has no records for
    // whichever monster is selected.
    DiceFixture bare;
    bare.start();
    bare.select(1);
    bare.board->ToogleSelectedMonsterFullInfo();
    EXPECT_EQ(bare.panel->full_desc->text(), kNotice + std::string(10, '\n'));
    EXPECT_EQ(bare.panel->str->text(), "<color=#fffffff>str:</color> -");
}

// A library that did not load is told once in the bottom notification, the
// first time a stat block opens; a library that loaded never is.
TEST(InfoWithoutStatBlocks, TheUserIsToldOnceThatTheLibraryDidNotLoad)
{
    const std::string told = "The stat blocks could not be loaded.";
    // An absent resource and a JSON text cut off inside its array lead to the same message. The
    // readable library expects an empty text and a notification that stays hidden.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        { std::nullopt, told },
        { "{\"df\": [", told },
        { kLibrary, "" },
    };
    for (const auto& [resource, expected] : cases) {
        SCOPED_TRACE(resource.value_or("missing"));
        // A new fixture for each case: the second case expects the message again, so telling it
        // once must be counted per fixture and not per process.
        DiceFixture f;
        auto& note = f.scene.root().add_child("notfBottomPanel");
        f.panel->notfBottomPanel = &note;
        f.panel->notfBottomtext = &note.add_child("notfBottomtext").add<plat::Label>();
        note.hide();
        if (resource)
            f.library(*resource);
        f.start();
        f.select(1);
        f.board->ToogleSelectedMonsterFullInfo();
        EXPECT_EQ(f.panel->notfBottomtext->text(), expected);
        EXPECT_EQ(note.is_shown(), !expected.empty());

        // The first toggle closes the block and the second opens it again. Hiding the note
        // beforehand makes a repeated message visible to the check.
        note.hide();
        f.board->ToogleSelectedMonsterFullInfo();
        f.board->ToogleSelectedMonsterFullInfo();
        EXPECT_FALSE(note.is_shown()) << "told a second time";
    }
}

TEST_F(Info, ToggleOpensClosesAndRebuildsOnEveryOpen)
{
    m->name = "Goblin";
    f.board->ToogleSelectedMonsterFullInfo();
    EXPECT_TRUE(full_shown());
    f.board->ToogleSelectedMonsterFullInfo();
    EXPECT_FALSE(panel.fullstatsPanel->is_shown());
    EXPECT_FALSE(panel.fulldescPanel->is_shown());
    EXPECT_EQ(text(panel.str), "<color=#fffffff>str:</color> 8 (-1)") << "closing rebuilds nothing";

    // The overwritten label proves that reopening writes the text anew, and the changed name
    // proves that the record is looked up again on opening and not kept from the first time.
    panel.str->set_text("scribbled");
    m->name = "Orc";
    f.board->ToogleSelectedMonsterFullInfo();
    EXPECT_TRUE(full_shown());
    EXPECT_EQ(text(panel.str), "<color=#fffffff>str:</color> 16 (+3)");
    EXPECT_EQ(text(panel.full_desc),
        "<color=#5A2323>Senses:</color> \n------------------------------\n<color=#5A2323>Actions:</color> "
        "Greataxe.");
}
