/*
 * Drives the shell's panels by showing and hiding elements the scene has assigned. The controller
 * publishes itself in a static pointer on its first frame, which the static notification call
 * relies on. From then on each frame checks the back key and closes one tier of panels per press.
 * A question keeps its callback in m_answer until a button, or the next question, takes it. Every
 * gallery page change ends in ShowRosterPage, which keeps the page index, the shown page and the
 * marker tints in step.
 */
#include "shell/PanelCtrl.h"

#include "platform/Button.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "services/SoundController.h"

#include <algorithm>
#include <utility>

PanelCtrl* PanelCtrl::instance = nullptr;

using plat::set_shown;
using plat::set_text;

namespace {
// A panel counts as shown by its own flag, whatever its parents are.
bool is_shown(const plat::Element* e)
{
    // An unassigned panel counts as not shown.
    return e && e->is_shown();
}
} // namespace

PanelCtrl::~PanelCtrl()
{
    // In the app the instance lives as long as the process; a test's next scene
    // must not reach a controller that has gone.
    if (instance == this)
        instance = nullptr;
}

void PanelCtrl::on_first_frame()
{
    instance = this;
    plat::Screen& screen = *scene().services().screen;
    isAutoRotationOn = true;
    actualso = screen.orientation();
    idRoster = 0;
    if (!roster_pages.empty())
        actual_rosterPage = roster_pages.front();
    screen.keep_awake();
    decide_introduction();
}

// The last shown of the panels the scene stacks over the others, or nullptr.
plat::Element* PanelCtrl::TopStackedPanel() const
{
    // The position in stackedPanels decides, not the time of opening: of two shown panels the
    // later entry is returned.
    for (auto it = stackedPanels.rbegin(); it != stackedPanels.rend(); ++it)
        if (is_shown(*it))
            return *it;
    return nullptr;
}

void PanelCtrl::on_frame()
{
    if (!scene().back_key_down())
        return;
    // The tiers run from front to back and the first with a shown panel takes the press. The top
    // info panel goes through CloseTutorialCharInfo, not a plain hide, so that its tutorial ends
    // with it.
    if (is_shown(infoPanelTop)) {
        CloseTutorialCharInfo();
    } else if (plat::Element* stacked = TopStackedPanel()) {
        stacked->hide();
    } else if (is_shown(optionsPanel2)) {
        optionsPanel2->hide();
    } else if (is_shown(charInfoPanel) || is_shown(dicesPanel) || is_shown(optionsPanel)
        || is_shown(monsterGalleryPanel) || is_shown(generatorPanel)) {
        // The last tier closes as a whole: one press hides all five, however many are shown.
        for (plat::Element* panel :
            { charInfoPanel, dicesPanel, optionsPanel, monsterGalleryPanel, generatorPanel })
            set_shown(panel, false);
    } else {
        // Nothing was closed, so the press makes no click sound.
        return;
    }
    SoundController::PlaySound(soundsGame::click);
}

void PanelCtrl::SimpleTextMsg(const std::string& tittle, const std::string& text)
{
    set_shown(infoPanel, true);
    set_shown(infoPaneltext, true);
    set_shown(infoPaneltittle, true);
    set_text(infoPaneltittle, tittle);
    set_text(infoPaneltext, text);
    set_shown(infoBt, true);
}

void PanelCtrl::SimpleTextMsgTop(const std::string& tittle, const std::string& text)
{
    set_shown(infoPanelTop, true);
    set_shown(infoPanelToptext, true);
    set_shown(infoPanelToptittle, true);
    set_text(infoPanelToptittle, tittle);
    set_text(infoPanelToptext, text);
    set_shown(infoTopBt, true);
}

void PanelCtrl::YesNoMsg(const std::string& tittle, const std::string& text)
{
    // A question asked through Ask and still open is answered no: each answer runs once.
    TakeAnswer(false);
    set_shown(yesNoPanel, true);
    set_shown(yesNoPaneltext, true);
    set_shown(yesNoPaneltittle, true);
    set_text(yesNoPaneltittle, tittle);
    set_text(yesNoPaneltext, text);
    set_shown(yesBt, true);
    set_shown(noBt, true);
}

void PanelCtrl::Ask(const std::string& title, const std::string& text, plat::Callback<void(bool)> answer)
{
    // Must come before the new answer is stored: YesNoMsg answers the pending question with no,
    // and would use up the new callback at once.
    YesNoMsg(title, text);
    m_answer = std::move(answer);
}

bool PanelCtrl::TakeAnswer(bool yes)
{
    if (!m_answer)
        return false;
    // m_answer is emptied before the callback runs, so a callback that asks another question keeps
    // the answer it has just stored.
    std::exchange(m_answer, {})(yes);
    return true;
}

std::size_t PanelCtrl::ListRoosterPage(plat::Element* page, plat::Image* marker, bool listed)
{
    auto& pages = roster_pages;
    auto at = std::find(pages.begin(), pages.end(), page);
    bool paged = at != pages.end();
    // Listing a listed page, or removing one that is not listed, changes nothing and only gives
    // the count.
    if (listed && !paged) {
        pages.push_back(page);
        if (marker) {
            // A marker must sit at the index of its page, so pages without one are padded with
            // nullptr. With 3 pages after the append and 1 marker so far, the list grows to 2 and
            // the new marker lands at index 2.
            roster_pages_refs.resize(pages.size() - 1, nullptr);
            roster_pages_refs.push_back(marker);
            marker->set_tint(unselectedRosterColor);
            marker->element().show();
        }
    } else if (!listed && paged) {
        auto index = static_cast<std::int32_t>(at - pages.begin());
        // Runs before the erase: with page 2 shown, idRoster still finds that page's marker, which
        // gets its unselected tint back.
        if (ShownRoosterPage() == index && pages.size() > 1)
            GoToRoosterPage(0);
        pages.erase(pages.begin() + index);
        auto& refs = roster_pages_refs;
        // The marker list may be shorter than the page list, as pages added without a marker do
        // not extend it.
        if (index < static_cast<std::int32_t>(refs.size()))
            refs.erase(refs.begin() + index);
        page->hide();
        if (marker)
            marker->element().hide();
    }
    return pages.size();
}

void PanelCtrl::CloseSimpleTextMsg()
{
    set_shown(infoPanel, false);
}

void PanelCtrl::CloseSimpleTextMsgTop()
{
    set_shown(infoPanelTop, false);
}

void PanelCtrl::ShowMessageBotP(const std::string& s)
{
    set_shown(notfBottomPanel, true);
    set_shown(notfBottomPanel2, true);
    set_text(notfBottomtext, s);
}

void PanelCtrl::ShowMessageBot(const std::string& s)
{
    // Before the controller's first frame there is no instance, and the message is dropped.
    if (instance)
        instance->ShowMessageBotP(s);
}

void PanelCtrl::HideMessageBotP()
{
    set_shown(notfBottomPanel, false);
    set_shown(notfBottomPanel2, false);
}

void PanelCtrl::ShowMessageGalleryBot(const std::string& s)
{
    set_shown(notfBotGalleryPanel, true);
    set_shown(notfBotGalleryPanel2, true);
    set_text(notfBotGallerytext, s);
}

void PanelCtrl::SetBotBtPanel(int i)
{
    // Any other value leaves the bar as it is.
    if (i != 0 && i != 1)
        return;
    bool selected = i == 1;
    set_shown(infoPanelBt, selected);
    set_shown(generatorPanelBt, !selected);
    set_shown(damageBtsPanel, selected);
    set_shown(diceBtsPanel, !selected);
}

void PanelCtrl::NextRoosterPage()
{
    auto pages = static_cast<std::int32_t>(roster_pages.size());
    if (pages == 0)
        return;
    // With 3 pages, page 1 leads to 2, and page 2 wraps to 0.
    ShowRosterPage(idRoster + 1 < pages ? idRoster + 1 : 0);
}

void PanelCtrl::PrevRoosterPage()
{
    auto pages = static_cast<std::int32_t>(roster_pages.size());
    if (pages == 0)
        return;
    // With 3 pages, page 0 wraps back to 2.
    ShowRosterPage(idRoster - 1 < 0 ? pages - 1 : idRoster - 1);
}

void PanelCtrl::GoToRoosterPage(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(roster_pages.size()))
        return;
    ShowRosterPage(index);
}

// The index must name an existing page, since roster_pages is read without a check; only the
// marker lookup tolerates a missing entry.
void PanelCtrl::ShowRosterPage(std::int32_t index)
{
    auto marker = [this](std::int32_t i) -> plat::Image* {
        return i >= 0 && i < static_cast<std::int32_t>(roster_pages_refs.size())
            ? roster_pages_refs[static_cast<size_t>(i)]
            : nullptr;
    };
    // The old marker is found through idRoster, so it is reset before the index changes.
    if (plat::Image* old = marker(idRoster))
        old->set_tint(unselectedRosterColor);
    idRoster = index;
    // Hiding comes before showing, so choosing the page already shown leaves it visible.
    set_shown(actual_rosterPage, false);
    actual_rosterPage = roster_pages[static_cast<size_t>(idRoster)];
    if (plat::Image* now = marker(idRoster))
        now->set_tint(plat::Color::white());
    set_shown(actual_rosterPage, true);
}
