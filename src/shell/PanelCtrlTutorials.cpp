// The introduction and the six tutorials of the panel controller, with the
// launch counter that decides on the introduction.
//
// Every sequence is a table of steps, each a list of actions; one stepper runs
// them all. The first call of a sequence's operation runs step 0, which shows
// the first page and hooks the operation onto its panel's button; each press of
// that button calls the operation again for the next step, and the last step
// ends the sequence. The step number is the shared countToReset: a sequence acts
// on whatever value it finds, as the others left it.

#include "shell/PanelCtrl.h"

#include "board/MonsterManager.h"
#include "msg/Messages.h"
#include "platform/Button.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Listener.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"

#include <climits>
#include <vector>

using plat::set_shown;

namespace {

constexpr const char* kLaunchCounter = "TimesAppWasOpened";

// One action of a step, in the order the step runs them.
struct Act {
    using Text = std::string (*)();
    enum class Op {
        Page, // the sequence's panel shows title and text
        Question, // the question panel shows title and text
        Show, // a tutorial highlight
        Hide,
        DamageBlinkers, // the three damage highlights, heavy first
        SidePanels, // the help panel and both options panels
        Overlay, // the tutorial overlay
        Backdrop, // the sequence's panel's own background
        AddOwn, // the sequence's operation onto its panel's button
        RemoveOwn,
        RemoveAllListeners, // every run-time listener of the panel's button
        SelectFirstCell,
        UnselectAll,
        ClosePanel, // the sequence's panel
        ResetCounter,
        CommonEnding,
    };
    Op op;
    bool on { false };
    plat::Image* PanelCtrl::*blinker { nullptr };
    // The messages, read when the step runs: in the language in use then.
    Text title { nullptr };
    Text text { nullptr };
};

Act page(Act::Text title, Act::Text text)
{
    return { Act::Op::Page, false, nullptr, title, text };
}
Act question(Act::Text title, Act::Text text)
{
    return { Act::Op::Question, false, nullptr, title, text };
}
Act show(plat::Image* PanelCtrl::*blinker)
{
    return { Act::Op::Show, true, blinker };
}
Act hide(plat::Image* PanelCtrl::*blinker)
{
    return { Act::Op::Hide, false, blinker };
}
Act op(Act::Op o, bool on = false)
{
    return { o, on };
}

using Op = Act::Op;
using Step = std::vector<Act>;

} // namespace

// A sequence: its panel (the info panel at the bottom, or the top one) and its
// steps. Every step but the last raises the counter after it has run.
struct TutorialSequence {
    bool top_panel { false };
    // The introduction alone: a counter outside its steps is set back to 0.
    bool resets_outside_steps { false };
    std::vector<Step> steps;
};

namespace {

using Sequence = TutorialSequence;

// Which sequence, as the index of its table.
enum class Tour { Introduction, Main, CharInfo, Damage, Resistance, Encounter, Generator };

// The usual first step of an info panel tutorial: the overlay up, the
// sequence's operation on its button, the panel's backdrop as given, then the
// step's own actions.
Step opening(bool backdrop, std::initializer_list<Act> rest)
{
    Step step { op(Op::Overlay, true), op(Op::AddOwn), op(Op::Backdrop, backdrop) };
    step.insert(step.end(), rest);
    return step;
}

const Sequence& Tables(Tour tour)
{
    static const Sequence tables[] = {
        // Introduction
        { false, true,
            {
                { op(Op::AddOwn), page(msg::tutorial::intro_title, msg::tutorial::intro_text) },
                { op(Op::ResetCounter), op(Op::ClosePanel),
                    question(msg::tutorial::intro_question_title, msg::tutorial::intro_question),
                    op(Op::RemoveOwn) },
            } },
        // Main
        { false, false,
            {
                opening(false,
                    { page(msg::tutorial::main_1_title, msg::tutorial::main_1_text),
                        show(&PanelCtrl::blinkerOnGalleryIcon) }),
                { hide(&PanelCtrl::blinkerOnGalleryIcon), show(&PanelCtrl::blinkerOnGeneratorIcon),
                    op(Op::SelectFirstCell), page(msg::tutorial::main_2_title, msg::tutorial::main_2_text) },
                { hide(&PanelCtrl::blinkerOnGeneratorIcon), op(Op::DamageBlinkers, true),
                    page(msg::tutorial::main_3_title, msg::tutorial::main_3_text) },
                { page(msg::tutorial::main_4_title, msg::tutorial::main_4_text) },
                { op(Op::DamageBlinkers, false), op(Op::UnselectAll),
                    show(&PanelCtrl::blinkerOnGeneratorIcon),
                    page(msg::tutorial::main_5_title, msg::tutorial::main_5_text) },
                { hide(&PanelCtrl::blinkerOnGeneratorIcon), show(&PanelCtrl::blinkerOnNextRoundIcon),
                    page(msg::tutorial::main_6_title, msg::tutorial::main_6_text) },
                { hide(&PanelCtrl::blinkerOnNextRoundIcon), show(&PanelCtrl::blinkerOnDicesIcon),
                    page(msg::tutorial::main_7_title, msg::tutorial::main_7_text) },
                // The last page stays up and no close is added: the info button's
                // own close takes it away on the next press.
                { hide(&PanelCtrl::blinkerOnDicesIcon), op(Op::Backdrop, true), op(Op::Overlay, false),
                    op(Op::ResetCounter), op(Op::RemoveOwn) },
            } },
        // CharInfo
        { true, false,
            {
                opening(false,
                    { page(msg::tutorial::char_info_1_title, msg::tutorial::char_info_1_text),
                        show(&PanelCtrl::blinkerMonsterClass) }),
                { hide(&PanelCtrl::blinkerMonsterClass), show(&PanelCtrl::blinkerDmgRange),
                    op(Op::SelectFirstCell),
                    page(msg::tutorial::char_info_2_title, msg::tutorial::char_info_2_text) },
                { hide(&PanelCtrl::blinkerDmgRange), show(&PanelCtrl::blinkerDiceThrow),
                    page(msg::tutorial::char_info_3_title, msg::tutorial::char_info_3_text) },
                { hide(&PanelCtrl::blinkerDiceThrow), op(Op::CommonEnding) },
            } },
        // Damage
        { false, false,
            {
                opening(true, { page(msg::tutorial::damage_1_title, msg::tutorial::damage_1_text) }),
                { op(Op::SelectFirstCell), op(Op::SidePanels, false), op(Op::DamageBlinkers, true),
                    page(msg::tutorial::damage_2_title, msg::tutorial::damage_2_text) },
                { page(msg::tutorial::damage_3_title, msg::tutorial::damage_3_text) },
                { op(Op::UnselectAll), op(Op::DamageBlinkers, false), op(Op::SidePanels, true),
                    op(Op::CommonEnding) },
            } },
        // Resistance
        { false, false,
            {
                opening(true, { page(msg::tutorial::resistance_1_title, msg::tutorial::resistance_1_text) }),
                { page(msg::tutorial::resistance_2_title, msg::tutorial::resistance_2_text) },
                { op(Op::CommonEnding) },
            } },
        // Encounter
        { false, false,
            {
                opening(true, { page(msg::tutorial::encounter_1_title, msg::tutorial::encounter_1_text) }),
                { page(msg::tutorial::encounter_2_title, msg::tutorial::encounter_2_text) },
                { page(msg::tutorial::encounter_3_title, msg::tutorial::encounter_3_text) },
                { op(Op::CommonEnding) },
            } },
        // Generator
        { false, false,
            {
                // Closes left behind by earlier tutorials go: each press only advances.
                { op(Op::Overlay, true), op(Op::RemoveAllListeners), op(Op::AddOwn),
                    op(Op::SidePanels, false), show(&PanelCtrl::blinkerOnGeneratorIcon),
                    op(Op::Backdrop, false), op(Op::UnselectAll),
                    page(msg::tutorial::generator_1_title, msg::tutorial::generator_1_text) },
                { hide(&PanelCtrl::blinkerOnGeneratorIcon),
                    page(msg::tutorial::generator_2_title, msg::tutorial::generator_2_text) },
                { page(msg::tutorial::generator_3_title, msg::tutorial::generator_3_text) },
                { page(msg::tutorial::generator_4_title, msg::tutorial::generator_4_text) },
                { op(Op::SidePanels, true), op(Op::Backdrop, true), op(Op::CommonEnding) },
            } },
    };
    return tables[static_cast<int>(tour)];
}

// The board is looked up at the moment of the step: it may be built after the
// panel controller, and a scene without one simply skips the selection.
MonsterManager* board(PanelCtrl& p)
{
    return p.scene().find_instance<MonsterManager>();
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

namespace {

// The usual last step: the counter back to 0, the sequence's own listener off,
// the panel closed, a close left on the button so that a press from now on
// closes the panel, and the overlay away.
void common_ending(PanelCtrl& p, bool top_panel, const plat::Listener& own)
{
    p.countToReset = 0;
    plat::Button* button = top_panel ? p.infoTopBt : p.infoBt;
    if (button)
        button->remove_listener(own);
    if (top_panel)
        p.CloseSimpleTextMsgTop();
    else
        p.CloseSimpleTextMsg();
    if (button)
        button->add_listener(top_panel ? plat::Listener::of<&PanelCtrl::CloseSimpleTextMsgTop>(&p)
                                       : plat::Listener::of<&PanelCtrl::CloseSimpleTextMsg>(&p));
    set_shown(p.tutorialPanel, false);
}

// The acts that show or hide parts of the screen.
void show_parts(PanelCtrl& p, const Act& act)
{
    switch (act.op) {
    case Op::Show:
    case Op::Hide:
        set_shown(p.*act.blinker, act.op == Op::Show);
        break;
    case Op::DamageBlinkers:
        set_shown(p.blinkerDmg3, act.on);
        set_shown(p.blinkerDmg2, act.on);
        set_shown(p.blinkerDmg1, act.on);
        break;
    case Op::SidePanels:
        set_shown(p.tutorialHelpPanel, act.on);
        set_shown(p.optionsPanel, act.on);
        set_shown(p.optionsPanel2, act.on);
        break;
    case Op::Overlay:
        set_shown(p.tutorialPanel, act.on);
        break;
    default:
        break;
    }
}

// The acts on the message button's listeners.
void change_listeners(plat::Button* button, Op op, const plat::Listener& own)
{
    if (!button)
        return;
    if (op == Op::AddOwn)
        button->add_listener(own);
    else if (op == Op::RemoveOwn)
        button->remove_listener(own);
    else if (op == Op::RemoveAllListeners)
        button->remove_all_listeners();
}

void run(PanelCtrl& p, const Act& act, const Sequence& sequence, const plat::Listener& own)
{
    plat::Button* button = sequence.top_panel ? p.infoTopBt : p.infoBt;
    plat::Element* panel = sequence.top_panel ? p.infoPanelTop : p.infoPanel;
    switch (act.op) {
    case Op::Page:
        if (sequence.top_panel)
            p.SimpleTextMsgTop(act.title(), act.text());
        else
            p.SimpleTextMsg(act.title(), act.text());
        break;
    case Op::Question:
        p.YesNoMsg(act.title(), act.text());
        break;
    case Op::Show:
    case Op::Hide:
    case Op::DamageBlinkers:
    case Op::SidePanels:
    case Op::Overlay:
        show_parts(p, act);
        break;
    case Op::Backdrop:
        if (auto* image = panel ? panel->get<plat::Image>() : nullptr)
            image->set_backdrop(act.on);
        break;
    case Op::AddOwn:
    case Op::RemoveOwn:
    case Op::RemoveAllListeners:
        change_listeners(button, act.op, own);
        break;
    case Op::SelectFirstCell:
        if (MonsterManager* b = board(p))
            b->SelectCellForTutorial();
        break;
    case Op::UnselectAll:
        if (MonsterManager* b = board(p))
            b->UnselectAllMCells();
        break;
    case Op::ClosePanel:
        if (sequence.top_panel)
            p.CloseSimpleTextMsgTop();
        else
            p.CloseSimpleTextMsg();
        break;
    case Op::ResetCounter:
        p.countToReset = 0;
        break;
    case Op::CommonEnding:
        common_ending(p, sequence.top_panel, own);
        break;
    }
}

} // namespace

// Runs the step of the sequence that the counter names; a counter outside its
// steps does nothing (the introduction sets it back to 0).
void PanelCtrl::RunSequence(const TutorialSequence& sequence, const plat::Listener& own)
{
    auto steps = static_cast<std::int32_t>(sequence.steps.size());
    if (countToReset < 0 || countToReset >= steps) {
        if (sequence.resets_outside_steps)
            countToReset = 0;
        return;
    }
    bool last = countToReset + 1 == steps;
    for (const Act& act : sequence.steps[static_cast<size_t>(countToReset)])
        run(*this, act, sequence, own);
    if (!last)
        ++countToReset;
}

void PanelCtrl::IntroMessagesGo()
{
    RunSequence(Tables(Tour::Introduction), plat::Listener::of<&PanelCtrl::IntroMessagesGo>(this));
}

void PanelCtrl::TutorialMainPageGo()
{
    RunSequence(Tables(Tour::Main), plat::Listener::of<&PanelCtrl::TutorialMainPageGo>(this));
}

void PanelCtrl::TutorialCharInfoPageGo()
{
    RunSequence(Tables(Tour::CharInfo), plat::Listener::of<&PanelCtrl::TutorialCharInfoPageGo>(this));
}

void PanelCtrl::CloseTutorialCharInfo()
{
    set_shown(blinkerDmgRange, false);
    set_shown(blinkerMonsterClass, false);
    set_shown(blinkerDiceThrow, false);
    common_ending(*this, true, plat::Listener::of<&PanelCtrl::TutorialCharInfoPageGo>(this));
}

void PanelCtrl::TutorialDamageControl()
{
    RunSequence(Tables(Tour::Damage), plat::Listener::of<&PanelCtrl::TutorialDamageControl>(this));
}

void PanelCtrl::TutorialMonstersRES()
{
    RunSequence(Tables(Tour::Resistance), plat::Listener::of<&PanelCtrl::TutorialMonstersRES>(this));
}

void PanelCtrl::TutorialCreateEncounter()
{
    RunSequence(Tables(Tour::Encounter), plat::Listener::of<&PanelCtrl::TutorialCreateEncounter>(this));
}

void PanelCtrl::TutorialGenerator()
{
    RunSequence(Tables(Tour::Generator), plat::Listener::of<&PanelCtrl::TutorialGenerator>(this));
}
