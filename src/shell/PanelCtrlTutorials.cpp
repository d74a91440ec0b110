// The introduction and the six tutorials of the panel controller, with the
// launch counter that decides on the introduction.
//
// Every sequence is one operation stepped by the shared countToReset: the first
// call shows the first page and adds the operation as a run-time listener of its
// panel's button, each press of that button calls it again for the next page,
// and the last press ends the sequence. Because the counter is shared, a
// sequence acts on whatever value it finds, as the others left it.

#include "shell/PanelCtrl.h"

#include "board/MonsterManager.h"
#include "platform/Button.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Listener.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"

#include <climits>

using plat::set_shown;

namespace {

constexpr const char* kLaunchCounter = "TimesAppWasOpened";

// The panel's own background; the panel and its texts stay shown.
void set_backdrop(plat::Element* panel, bool on)
{
    if (!panel)
        return;
    if (auto* image = panel->get<plat::Image>())
        image->set_backdrop(on);
}

// The three damage blinkers always go together, heavy first.
void show_damage_blinkers(PanelCtrl& p, bool shown)
{
    set_shown(p.blinkerDmg3, shown);
    set_shown(p.blinkerDmg2, shown);
    set_shown(p.blinkerDmg1, shown);
}

void show_side_panels(PanelCtrl& p, bool shown)
{
    set_shown(p.tutorialHelpPanel, shown);
    set_shown(p.optionsPanel, shown);
    set_shown(p.optionsPanel2, shown);
}

// The board is looked up at the moment of the step: it may be built after the
// panel controller, and a scene without one simply skips the selection.
MonsterManager* board(PanelCtrl& p)
{
    return p.scene().find_instance<MonsterManager>();
}

void select_first_cell(PanelCtrl& p)
{
    if (MonsterManager* b = board(p))
        b->SelectCellForTutorial();
}

void unselect_all_cells(PanelCtrl& p)
{
    if (MonsterManager* b = board(p))
        b->UnselectAllMCells();
}

void add(plat::Button* button, const plat::Listener& listener)
{
    if (button)
        button->add_listener(listener);
}

void remove(plat::Button* button, const plat::Listener& listener)
{
    if (button)
        button->remove_listener(listener);
}

// The usual last step: the counter back to 0, the sequence's own listener off,
// the panel closed, a close left on the button so that a press from now on
// closes the panel, and the overlay away.
void common_ending(PanelCtrl& p, const plat::Listener& own)
{
    p.countToReset = 0;
    remove(p.infoBt, own);
    p.CloseSimpleTextMsg();
    add(p.infoBt, plat::Listener::of<&PanelCtrl::CloseSimpleTextMsg>(&p));
    set_shown(p.tutorialPanel, false);
}

void common_ending_top(PanelCtrl& p, const plat::Listener& own)
{
    p.countToReset = 0;
    remove(p.infoTopBt, own);
    p.CloseSimpleTextMsgTop();
    add(p.infoTopBt, plat::Listener::of<&PanelCtrl::CloseSimpleTextMsgTop>(&p));
    set_shown(p.tutorialPanel, false);
}

// The first page of the info panel tutorials whose backdrop stays on.
void begin_on_info_panel(PanelCtrl& p, const plat::Listener& own)
{
    set_shown(p.tutorialPanel, true);
    add(p.infoBt, own);
    set_backdrop(p.infoPanel, true);
}

} // namespace

// The launch counter is read before it is raised, so the very first launch
// reads 0 and shows the introduction; the write comes after the decision in the
// same launch step. A stored value at the top of the range stays there rather
// than wrapping round to a negative count.
void PanelCtrl::decide_introduction()
{
    plat::Preferences& prefs = *scene().services().prefs;
    int times = prefs.get_int(kLaunchCounter, 0);
    if (times == 0 || startWithInfoMsg)
        IntroMessagesGo();
    if (times < INT_MAX)
        prefs.set_int(kLaunchCounter, times + 1);
}

void PanelCtrl::IntroMessagesGo()
{
    auto own = plat::Listener::of<&PanelCtrl::IntroMessagesGo>(this);
    switch (countToReset) {
    case 0:
        add(infoBt, own);
        SimpleTextMsg("Hello Adventurer!",
            "Warning! This app is not a game. It's a tool to help Tabletop RPG combats.\n\nThe goal is to "
            "simplify combat with less math and more flexibility on combat creation.");
        countToReset = 1;
        break;
    case 1:
        countToReset = 0;
        CloseSimpleTextMsg();
        YesNoMsg("Tutorial", "Would you like a tutorial to teach you how to use the app?");
        remove(infoBt, own);
        break;
    default:
        countToReset = 0;
        break;
    }
}

void PanelCtrl::TutorialMainPageGo()
{
    auto own = plat::Listener::of<&PanelCtrl::TutorialMainPageGo>(this);
    switch (countToReset) {
    case 0:
        set_shown(tutorialPanel, true);
        add(infoBt, own);
        set_backdrop(infoPanel, false);
        SimpleTextMsg("Adding Monsters",
            "To add a monster/NPC to the group, click on the icon on top left corner. You will be able to "
            "select "
            "it from the gallery.");
        set_shown(blinkerOnGalleryIcon, true);
        break;
    case 1:
        set_shown(blinkerOnGalleryIcon, false);
        set_shown(blinkerOnGeneratorIcon, true);
        select_first_cell(*this);
        SimpleTextMsg("Monster Functions",
            "To select a monster on the board, click on it. Once selected, it will flash and you will be "
            "able to "
            "check it's concised info using the top middle button.");
        break;
    case 2:
        set_shown(blinkerOnGeneratorIcon, false);
        show_damage_blinkers(*this, true);
        SimpleTextMsg("Manage Monster Life",
            "Monster's 'hp' are controlled by 3 buttons representing 3 types of damage - weak, normal and "
            "heavy (or "
            "critic). Once heroes succed on dealing damage to a monster, the 'Dungeon master' decides if the "
            "player "
            "succeded on weak, normal or heavy damage, clicking on the according button. ");
        break;
    case 3:
        SimpleTextMsg("Manage Monster Life",
            "This mechanic was designed to:\n 1- Note combat damage faster \n 2- Allow the use of stronger "
            "monsters "
            "in lower level combats.");
        break;
    case 4:
        show_damage_blinkers(*this, false);
        unselect_all_cells(*this);
        set_shown(blinkerOnGeneratorIcon, true);
        SimpleTextMsg("Random Encounter",
            "To generate a random surprising group of monsters, click on the top middle button, then select "
            "party "
            "level and enviroment to generate the enemy group the heroes will face!");
        break;
    case 5:
        set_shown(blinkerOnGeneratorIcon, false);
        set_shown(blinkerOnNextRoundIcon, true);
        SimpleTextMsg("Roll Initiative",
            "You can save time and roll initiative of all monsters on the group at once by clicking on the "
            "'Next "
            "Round' button. Each initiative roll will automaticly sum the monster's particular bonuses for "
            "you!");
        break;
    case 6:
        set_shown(blinkerOnNextRoundIcon, false);
        set_shown(blinkerOnDicesIcon, true);
        SimpleTextMsg("Roll many dices",
            "If you want to roll and automaticly sum your dices or do a more complex dice throw, use the "
            "icon on "
            "bottom left corner.");
        break;
    case 7:
        // The last page stays up and no close is added: the info button's own
        // close takes it away on the next press.
        set_shown(blinkerOnDicesIcon, false);
        set_backdrop(infoPanel, true);
        set_shown(tutorialPanel, false);
        countToReset = 0;
        remove(infoBt, own);
        return;
    default:
        return;
    }
    ++countToReset;
}

void PanelCtrl::TutorialCharInfoPageGo()
{
    auto own = plat::Listener::of<&PanelCtrl::TutorialCharInfoPageGo>(this);
    switch (countToReset) {
    case 0:
        set_shown(tutorialPanel, true);
        add(infoTopBt, own);
        set_backdrop(infoPanelTop, false);
        SimpleTextMsgTop("Monster Class",
            "The monster class has a direct connection with the monster's life. The greater the class, the "
            "less "
            "damage the monster takes by the 'dmg buttons'.\nThe classes are: Basic, average, superior, epic "
            "and "
            "legendary. A basic monster, for example, can be killed with 1 crtical hit, but the others "
            "can't.");
        set_shown(blinkerMonsterClass, true);
        break;
    case 1:
        set_shown(blinkerMonsterClass, false);
        set_shown(blinkerDmgRange, true);
        select_first_cell(*this);
        SimpleTextMsgTop("Dmg Range",
            "The Dmg range represents the minimal and maximum damage the monster will deal to target player "
            "when "
            "it rolls it's Dmg dice. It's a simpler way of writing the dice formula for Dmg, such as (1d6 + "
            "2), "
            "which means exactly the same as a Dmg range of 3-8.");
        break;
    case 2:
        set_shown(blinkerDmgRange, false);
        set_shown(blinkerDiceThrow, true);
        SimpleTextMsgTop("Monster Attacks",
            "When fighting a monster, click on the die icon to roll it's 'hit attempt'. Then, if hit, click "
            "again "
            "to roll it's Dmg dealt. Click again to reset.\nThe 'hit roll' will auto sum the monster's hit "
            "bonus "
            "and the damage will be in the monster's specific range of possible damage!");
        break;
    case 3:
        set_shown(blinkerDiceThrow, false);
        common_ending_top(*this, own);
        return;
    default:
        return;
    }
    ++countToReset;
}

void PanelCtrl::CloseTutorialCharInfo()
{
    set_shown(blinkerDmgRange, false);
    set_shown(blinkerMonsterClass, false);
    set_shown(blinkerDiceThrow, false);
    common_ending_top(*this, plat::Listener::of<&PanelCtrl::TutorialCharInfoPageGo>(this));
}

void PanelCtrl::TutorialDamageControl()
{
    auto own = plat::Listener::of<&PanelCtrl::TutorialDamageControl>(this);
    switch (countToReset) {
    case 0:
        begin_on_info_panel(*this, own);
        SimpleTextMsg("Damage Control",
            "Monster's Health points (hp) are calculated using percentage of damage instead of number "
            "writings. "
            "This was made on purpose to save math time.\nEach button deals a percentage of damage to the "
            "selected "
            "monster, the amount depends on the monster's class and damage resistence (RES).");
        break;
    case 1:
        select_first_cell(*this);
        show_side_panels(*this, false);
        show_damage_blinkers(*this, true);
        SimpleTextMsg("Manage Monster Life",
            "Monster's 'hp' are controlled by 3 buttons representing 3 types of damage - weak, normal and "
            "heavy (or "
            "critic). Once heroes succed on dealing damage to a monster, the 'Dmaster' decides if the player "
            "succeded on weak, normal or heavy damage, clicking on the according button.");
        break;
    case 2:
        SimpleTextMsg("Monster Damage RES",
            "Monster's RES defines how well it resists to damage. The default RES for a 'basic class' "
            "monster is "
            "zero (0), what means it dies to 1 click on the heavy dmg button, 2 clicks on the normal damage "
            "button "
            "or 3 clicks on the weak dmg button for example.");
        break;
    case 3:
        unselect_all_cells(*this);
        show_damage_blinkers(*this, false);
        show_side_panels(*this, true);
        common_ending(*this, own);
        return;
    default:
        return;
    }
    ++countToReset;
}

void PanelCtrl::TutorialMonstersRES()
{
    auto own = plat::Listener::of<&PanelCtrl::TutorialMonstersRES>(this);
    switch (countToReset) {
    case 0:
        begin_on_info_panel(*this, own);
        SimpleTextMsg("Monster's RES",
            "Monster's RES means damage resistence and works as follows:\n \nRES = 0 , means the monster "
            "dies with 1 "
            "'heavy hit' , 2 'normal hits' or 3 'weak hits'\nRES = 1 , the monster dies with 2 'heavy hits', "
            "4 "
            "'normal hits' or 6 'weak hits'\n");
        break;
    case 1:
        SimpleTextMsg("Monster's RES",
            " and:\nRES = 2 , the monster almost dies with 3 'heavy hits', 6 'normal hits' or 9 'weak "
            "hits'\nRES = 3 "
            "(BOSS), the monster dies with 4 'heavy hits' , almost dies with 8 'normal hits' or 12 'weak "
            "hits'\n");
        break;
    case 2:
        common_ending(*this, own);
        return;
    default:
        return;
    }
    ++countToReset;
}

void PanelCtrl::TutorialCreateEncounter()
{
    auto own = plat::Listener::of<&PanelCtrl::TutorialCreateEncounter>(this);
    switch (countToReset) {
    case 0:
        begin_on_info_panel(*this, own);
        SimpleTextMsg("Add new monster",
            "To add a new monster to combat against, click on the top left icon on the screen, then select "
            "the "
            "wanted monster from gallery.\n Make sure no monster is selected on the board.");
        break;
    case 1:
        SimpleTextMsg("Change monster",
            "To change an already added monster, select it on the board, then click on the top left icon on "
            "the "
            "screen, and change it by selecting another one from the gallery.");
        break;
    case 2:
        SimpleTextMsg("Delete monster",
            "To delete an already added monster, select it on the board, then click on the 'heavy dmg' "
            "button (with "
            "3 swords) until it is removed.");
        break;
    case 3:
        common_ending(*this, own);
        return;
    default:
        return;
    }
    ++countToReset;
}

void PanelCtrl::TutorialGenerator()
{
    auto own = plat::Listener::of<&PanelCtrl::TutorialGenerator>(this);
    switch (countToReset) {
    case 0:
        set_shown(tutorialPanel, true);
        // Closes left behind by earlier tutorials go: each press only advances.
        if (infoBt)
            infoBt->remove_all_listeners();
        add(infoBt, own);
        show_side_panels(*this, false);
        set_shown(blinkerOnGeneratorIcon, true);
        set_backdrop(infoPanel, false);
        unselect_all_cells(*this);
        SimpleTextMsg("Random Encounter",
            "To generate a random surprising group of monsters, click on the top middle button, then select "
            "party "
            "level and enviroment to generate the enemy group the heroes will face!");
        break;
    case 1:
        set_shown(blinkerOnGeneratorIcon, false);
        SimpleTextMsg("Party stats",
            "The encounter is generated based on a party of 3 to 4 playes and is constantly tweaked to be "
            "balanced. "
            "Any balance fix can be also made by the 'DMaster' by knowing how to master and which damage "
            "button to "
            "click once the heroes hit an enemy.");
        break;
    case 2:
        SimpleTextMsg("Party level & Env",
            "To select the party level, click on the number field and slide the pop-up slider until it "
            "reachs the "
            "desired party level.\n To select the enviroment, find it on the dropdown menu, which can also "
            "be "
            "slided.");
        break;
    case 3:
        SimpleTextMsg("Enemies",
            "Some enemies appear only on certain enviroments and most of them are not found with other "
            "tribes but "
            "its own. Besides it, you can always add a new monster to complement the generated encounter.");
        break;
    case 4:
        show_side_panels(*this, true);
        set_backdrop(infoPanel, true);
        common_ending(*this, own);
        return;
    default:
        return;
    }
    ++countToReset;
}
