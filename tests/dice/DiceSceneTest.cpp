// The dice tray and the monster information as the game scene wires them.

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/DataFormater.h"
#include "catalogue/Monster.h"
#include "dice/DicesCtrl.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"
#include "shell/PanelCtrl.h"

#include "../scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the built game scene with two monsters and drives it through element names, so a control
// joined to the wrong method or field shows up as a wrong label. The three pointers are looked up
// once after start-up and belong to the scene.
struct DiceScene : ::testing::Test, SceneHarness {
    PanelCtrl* panel = nullptr;
    MonsterManager* board = nullptr;
    DicesCtrl* dice = nullptr;

    // Texts, preferences and content are put in place before the scene starts, so whatever reads
    // them during start-up finds them. The instances are looked up only after the first frame has
    // run.
    void SetUp() override
    {
        // The records bear the same names as the monsters built below, and the tests expect each
        // monster to show the numbers of its own record. The json delimiter is needed because the
        // text holds a closing parenthesis followed by a quote, as in "(-1)", which would end a
        // plain raw string.
        services.resources.texts[DataFormater::resource_name]
            = R"json({"df":[{"name":"Goblin","str":8,"str_mod":"(-1)","actions":" Scimitar."},
                {"name":"Orc","str":16,"str_mod":"(+3)","actions":" Greataxe."}]})json";
        services.prefs.set_int("TimesAppWasOpened", 3);
        content::ContentData content;
        for (const char* name : { "Goblin", "Orc" }) {
            content::MonsterSpec m;
            m.name = name;
            m.icon = "goblin-head";
            m.bonus_init = 2;
            content.monsters.push_back(m);
        }
        make(content);
        scene->start();
        scene->run_frame();
        panel = scene->find_instance<PanelCtrl>();
        board = scene->find_instance<MonsterManager>();
        dice = scene->find_instance<DicesCtrl>();
    }
    std::string text(std::string_view name) { return scene->find_element(name)->get<plat::Label>()->text(); }
};

} // namespace

TEST_F(DiceScene, EveryFieldIsSupplied)
{
    ASSERT_NE(dice, nullptr);
    // The fields have different pointer types, so they are listed as const void* to be checked in
    // one loop.
    for (const void* field : std::initializer_list<const void*> { dice->charInfoDmgDiceResult,
             dice->charInfoTestDiceResult, dice->charDiceTestSum, dice->charDiceDmgSum, dice->resultd4,
             dice->resultd6, dice->resultd8, dice->resultd12, dice->resultd20, dice->bonus,
             dice->bonusSliderPanel, dice->bonusSlider, dice->totalMath, dice->totalResult,
             panel->advantageSet, panel->disadvantageSet, panel->normalSet, panel->charIcon,
             panel->charTittle, panel->charCr, panel->charMClass, panel->charArmorClass, panel->charDmgRange,
             panel->charInitBonus, panel->charDesc, panel->charDiceTestResult, panel->fullstatsPanel,
             panel->fulldescPanel, panel->str, panel->dex, panel->cons, panel->inte, panel->wis, panel->cha,
             panel->full_desc, panel->blinkerMonsterClass, panel->blinkerDmgRange, panel->blinkerDiceThrow })
        EXPECT_NE(field, nullptr);
    // The blinkers and both stat block panels must be hidden at the start; nothing has been tapped
    // yet.
    for (const plat::Image* blinker :
        { panel->blinkerMonsterClass, panel->blinkerDmgRange, panel->blinkerDiceThrow })
        EXPECT_FALSE(blinker->element().is_shown());
    EXPECT_FALSE(panel->fullstatsPanel->is_shown());
    EXPECT_FALSE(panel->fulldescPanel->is_shown());
}

// One slide has to refresh both the bonus label and the total without another roll.
TEST_F(DiceScene, TheSliderMovesTheBonusAndTheTotalTogether)
{
    tap("dicesBt");
    tap("bonusBt");
    ASSERT_TRUE(dice->bonusSliderPanel->is_shown());
    services.random.push_int(4);
    tap("d6Bt");
    // The d6 came up 4, so a bonus of -3 brings the total to 1.
    scene->slide(dice->bonusSlider->element().id(), -3);
    EXPECT_EQ(text("bonus"), "-3");
    EXPECT_EQ(text("totalResult"), "1");
    // The reset drops the 4 that was rolled, so the next slide gives 0 + 2 = 2.
    tap("resetDiceBt");
    scene->slide(dice->bonusSlider->element().id(), 2);
    EXPECT_EQ(text("totalResult"), "2") << "with no die rolled the total is the bonus alone";
}

TEST_F(DiceScene, TheNextRoundRollsAndTheInfoButtonOpensTheSelectedMonster)
{
    // The 7 goes to the monster in cell 1, whose initiative bonus is 2, so its field reads 9.
    services.random.push_int(7);
    tap("nextRoundBt");
    EXPECT_EQ(text("cell_1_init"), "9");

    tap("cell_1");
    tap("infoPanelBt");
    EXPECT_TRUE(panel->charInfoPanel->is_shown());
    EXPECT_EQ(text("charTittle"), "Goblin");
    // A single dot stands for a cell that has no damage result stored yet.
    EXPECT_EQ(text("charInfoDmgDiceResult"), ".");
    EXPECT_EQ(text("charDiceTestSum"), "<color=#5E895B>+ 0</color>")
        << "the bare bonus stands in the expression";

    // The mode is still normal, so the attack takes one die, the 12, and the natural then stands
    // in front of the bonus inside parentheses.
    services.random.push_ints({ 12, 1 });
    tap("charDiceBt");
    EXPECT_EQ(text("charDiceTestSum"), "(12<color=#5E895B>+0</color>)");
    tap("advantageSet");
    EXPECT_EQ(board->cell_1->adv, MonsterCell::ADV_TYPE::HAS_ADV);
}

// Whether the block is open outlives closing the panel, so opening it again must fill the block
// for the monster now in the cell and not leave the old numbers standing.
TEST_F(DiceScene, AStatBlockLeftOpenFollowsTheMonsterShown)
{
    tap("cell_1");
    tap("infoPanelBt");
    tap("fullInfoBt");
    EXPECT_EQ(text("str"), "<color=#fffffff>str:</color> 8 (-1)");

    // The panel is closed with the block open, and the cell gets another monster.
    tap("charInfoPanelCloseBt");
    // Index 1 is the second monster of the content, the Orc. The cell tapped earlier is still the
    // selected one after the panel closes, so it receives the new monster.
    board->ChangeCharOnSelected(board->GetMonsterFromDataBase(1));
    tap("infoPanelBt");
    EXPECT_EQ(text("charTittle"), "Orc");
    EXPECT_TRUE(panel->fulldescPanel->is_shown());
    EXPECT_TRUE(panel->fullstatsPanel->is_shown());
    EXPECT_EQ(text("str"), "<color=#fffffff>str:</color> 16 (+3)");

    // One press must close the block, which shows that the button's open or closed state still
    // agrees with what is on screen after the reopening.
    tap("fullInfoBt");
    EXPECT_FALSE(panel->fulldescPanel->is_shown());
}
