#pragma once

#include "catalogue/ContentData.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Notices.h"
#include "platform/Screen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {
class Button;
class Element;
class Image;
class Label;
class Listener;
} // namespace plat

class MonsterCell;
struct TutorialSequence;

// The one controller of the interface shell. It holds the panels, labels and
// buttons that the system switches by itself, shows the message panels and the
// bottom notifications, switches the bottom bar with the board's selection,
// pages through the gallery, fills the monster information panels, runs the
// introduction and the tutorials, the options and the links, and closes open
// panels on the back key.
class PanelCtrl : public plat::Component, public plat::Notices {
public:
    KC_COMPONENT_AS(PanelCtrl, plat::Component, plat::Notices)
    ~PanelCtrl() override;

    // --- Notices: how the features beyond the message operations reach the user ---
    // The bottom notification, as ShowMessageBotP.
    void Notify(const std::string& text) override { ShowMessageBotP(text); }
    // The question panel, as YesNoMsg; its buttons answer the question.
    void Ask(const std::string& title, const std::string& text, plat::Callback<void(bool)> answer) override;
    // A tap on an answer: true when it answered a question asked through Ask,
    // which then takes the place of what the button does otherwise.
    bool TakeAnswer(bool yes);

    // --- Messages ---
    // Each shows its panel with the title, text and button(s); a panel already
    // shown only gets the new texts.
    void SimpleTextMsg(const std::string& tittle, const std::string& text);
    void SimpleTextMsgTop(const std::string& tittle, const std::string& text);
    void YesNoMsg(const std::string& tittle, const std::string& text);
    // Hide the panel only; its labels and button stay as they are.
    void CloseSimpleTextMsg();
    void CloseSimpleTextMsgTop();

    // --- Notifications: no timer, no queue; a new text replaces the old one ---
    void ShowMessageBotP(const std::string& s);
    // For callers without a reference: the bottom notification of the instance.
    static void ShowMessageBot(const std::string& s);
    void HideMessageBotP();
    void ShowMessageGalleryBot(const std::string& s);

    // --- Bottom bar: 0 no monster selected, 1 a monster selected ---
    void SetBotBtPanel(int i);

    // --- Gallery pages, wrapping around ---
    void NextRoosterPage();
    void PrevRoosterPage();
    // A page marker's tap: shows that page; an index without a page does nothing.
    void GoToRoosterPage(std::int32_t index);
    // The index of the page shown.
    std::int32_t ShownRoosterPage() const { return idRoster; }
    // A page that is one of the pages only while it has entries (the game
    // master's own creatures): appends it with its marker, or takes both out,
    // leaving for the first page when it is the one shown. Gives the page count.
    std::size_t ListRoosterPage(plat::Element* page, plat::Image* marker, bool listed);

    // --- Monster information panels ---
    // Fills and shows the information panel from the cell's monster, its
    // stored test hit and its advantage mode.
    void ShowCharInfo(MonsterCell* mc);
    // Opens or closes the full stat block; opening rebuilds it for m_name.
    void ToogleFullCharInfo(const std::string& m_name);
    // The same for a creature of the game master's own that brings its stat
    // block in its own words: opening shows that text, as plain text.
    void ToogleOwnFullCharInfo(const std::string& stat_block);
    // Colours the three advantage buttons by the cell's mode; the others grey.
    void ShowAdvantageStatus(MonsterCell* mc);

    // --- Introduction and tutorials ---
    // Each sequence is one operation stepped by countToReset: the first call
    // shows the first page and hooks the operation onto its panel's button, each
    // press shows the next page, the last press ends it (see PanelCtrlTutorials.cpp).
    void IntroMessagesGo();
    void TutorialMainPageGo();
    void TutorialCharInfoPageGo();
    // Ends the monster information tutorial from any step; the back key calls
    // it while the top info panel is up.
    void CloseTutorialCharInfo();
    void TutorialDamageControl();
    void TutorialMonstersRES();
    void TutorialCreateEncounter();
    void TutorialGenerator();

    // --- Options and links ---
    // Holds the screen in portrait or lets it follow the device, alternately.
    void ToogleAutoRotation();
    // Portrait to landscape left; any other recorded orientation to portrait.
    void TooglePotraitLandscape();
    // Each opens one address of links in the browser and does nothing else.
    void ContactMeForm();
    void FBPage();
    void StorePage();
    void TavinCreditsPage();
    void BreloCreditsPage();
    void VellumoPage();
    void WebSitePage();
    // Closes the app where the platform allows it, else says how to.
    void Quit();
    // The platform undid a screen lock it had taken: back to following the device.
    void OrientationLockRefused();

    // Bottom notifications when the platform refuses a rotation or closing, in
    // English; the panel shows them in the language in use (msg::shell).
    static constexpr const char* kRotationLockRefused
        = "Screen rotation can be locked in the installed app or in full screen";
    static constexpr const char* kQuitRefused = "The browser keeps this tab open: close it there to quit";

    // --- References the scene gives the controller ---
    // Every element reference below with the name of the element that fills it:
    // the scene fills them from this one table, and the tests walk it.
    template <class Visit> void VisitReferences(Visit&& visit);

    // The bottom bar.
    plat::Element* damageBtsPanel { nullptr };
    plat::Element* diceBtsPanel { nullptr };
    plat::Button* infoPanelBt { nullptr };
    plat::Button* generatorPanelBt { nullptr };
    // The gallery's pages and their markers.
    std::vector<plat::Element*> roster_pages;
    std::vector<plat::Image*> roster_pages_refs;
    plat::Color unselectedRosterColor { plat::Color::grey() };
    // The message panels and the notifications.
    plat::Element* infoPanel { nullptr };
    plat::Label* infoPaneltittle { nullptr };
    plat::Label* infoPaneltext { nullptr };
    plat::Button* infoBt { nullptr };
    plat::Element* infoPanelTop { nullptr };
    plat::Label* infoPanelToptittle { nullptr };
    plat::Label* infoPanelToptext { nullptr };
    plat::Button* infoTopBt { nullptr };
    plat::Element* yesNoPanel { nullptr };
    plat::Label* yesNoPaneltittle { nullptr };
    plat::Label* yesNoPaneltext { nullptr };
    plat::Button* yesBt { nullptr };
    plat::Button* noBt { nullptr };
    plat::Element* notfBottomPanel { nullptr };
    plat::Element* notfBottomPanel2 { nullptr };
    plat::Label* notfBottomtext { nullptr };
    plat::Element* notfBotGalleryPanel { nullptr };
    plat::Element* notfBotGalleryPanel2 { nullptr };
    plat::Label* notfBotGallerytext { nullptr };
    // The panels the back key closes.
    plat::Element* charInfoPanel { nullptr };
    plat::Element* monsterGalleryPanel { nullptr };
    plat::Element* dicesPanel { nullptr };
    plat::Element* optionsPanel { nullptr };
    plat::Element* optionsPanel2 { nullptr };
    plat::Element* generatorPanel { nullptr };
    // Panels the scene opens over the others (the credits, the help panel): the
    // back key closes the last shown of them first, one per press, before the
    // panel they were opened from.
    std::vector<plat::Element*> stackedPanels;
    // The monster information panel and the full stat block.
    plat::Button* advantageSet { nullptr };
    plat::Button* disadvantageSet { nullptr };
    plat::Button* normalSet { nullptr };
    plat::Color color_advantageSet { plat::Color::white() };
    plat::Color color_disadvantageSet { plat::Color::white() };
    plat::Color color_normalSet { plat::Color::white() };
    plat::Image* charIcon { nullptr };
    plat::Label* charTittle { nullptr };
    plat::Label* charCr { nullptr };
    plat::Label* charMClass { nullptr };
    plat::Label* charArmorClass { nullptr };
    plat::Label* charDmgRange { nullptr };
    plat::Label* charInitBonus { nullptr };
    plat::Label* charDesc { nullptr };
    plat::Label* charDiceTestResult { nullptr };
    plat::Element* fullstatsPanel { nullptr };
    plat::Element* fulldescPanel { nullptr };
    plat::Label* str { nullptr };
    plat::Label* dex { nullptr };
    plat::Label* cons { nullptr };
    plat::Label* inte { nullptr };
    plat::Label* wis { nullptr };
    plat::Label* cha { nullptr };
    plat::Label* full_desc { nullptr };
    // The introduction and the tutorials: the step counter, the overlay and the
    // highlights, each over one control.
    // Set in the scene: the introduction then shows at every launch.
    bool startWithInfoMsg { false };
    std::int32_t countToReset { 0 };
    plat::Element* tutorialPanel { nullptr };
    plat::Image* blinkerOnGalleryIcon { nullptr };
    plat::Image* blinkerOnGeneratorIcon { nullptr };
    plat::Image* blinkerOnDicesIcon { nullptr };
    plat::Image* blinkerOnNextRoundIcon { nullptr };
    plat::Image* blinkerDmg1 { nullptr };
    plat::Image* blinkerDmg2 { nullptr };
    plat::Image* blinkerDmg3 { nullptr };
    plat::Image* blinkerMonsterClass { nullptr };
    plat::Image* blinkerDmgRange { nullptr };
    plat::Image* blinkerDiceThrow { nullptr };
    plat::Element* tutorialHelpPanel { nullptr };
    // The options.
    plat::Label* unlockAutoRotateLabel { nullptr };
    // The outgoing addresses, settings given by the scene.
    content::LinkSpec links;

    static PanelCtrl* instance;

private:
    // The launch step, just before the controller's first frame: publishes the
    // instance, reads the orientation, opens the first gallery page, keeps the
    // screen awake and then decides on the introduction.
    void on_first_frame() override;
    // Every frame: the back key closes the first tier of panels that has one shown.
    void on_frame() override;

    // The last launch step: counts the launch and shows the introduction on the
    // first one, or at every launch with startWithInfoMsg.
    void decide_introduction();

    plat::Callback<void(bool)> m_answer;
    plat::Element* TopStackedPanel() const;
    void ShowRosterPage(std::int32_t index);
    // The six ability labels and the description, from the stat-block library
    // or, without a record, dashes and a notice.
    void ShowFullCharInfo(const std::string& m_name);
    // Dashes for the six scores, which a creature's own text does not give.
    void ShowNoScores();
    // The step of a tutorial sequence that countToReset names (see PanelCtrlTutorials.cpp).
    void RunSequence(const TutorialSequence& sequence, const plat::Listener& own);

    plat::Element* actual_rosterPage { nullptr };
    std::int32_t idRoster { 0 };
    bool isAutoRotationOn { true };
    plat::Orientation actualso { plat::Orientation::Portrait };
};

template <class Visit> void PanelCtrl::VisitReferences(Visit&& visit)
{
    visit("damageBtsPanel", damageBtsPanel);
    visit("diceBtsPanel", diceBtsPanel);
    visit("infoPanelBt", infoPanelBt);
    visit("generatorPanelBt", generatorPanelBt);
    visit("infoPanel", infoPanel);
    visit("infoPaneltittle", infoPaneltittle);
    visit("infoPaneltext", infoPaneltext);
    visit("infoBt", infoBt);
    visit("infoPanelTop", infoPanelTop);
    visit("infoPanelToptittle", infoPanelToptittle);
    visit("infoPanelToptext", infoPanelToptext);
    visit("infoTopBt", infoTopBt);
    visit("yesNoPanel", yesNoPanel);
    visit("yesNoPaneltittle", yesNoPaneltittle);
    visit("yesNoPaneltext", yesNoPaneltext);
    visit("yesBt", yesBt);
    visit("noBt", noBt);
    visit("notfBottomPanel", notfBottomPanel);
    visit("notfBottomPanel2", notfBottomPanel2);
    visit("notfBottomtext", notfBottomtext);
    visit("notfBotGalleryPanel", notfBotGalleryPanel);
    visit("notfBotGalleryPanel2", notfBotGalleryPanel2);
    visit("notfBotGallerytext", notfBotGallerytext);
    visit("charInfoPanel", charInfoPanel);
    visit("monsterGalleryPanel", monsterGalleryPanel);
    visit("dicesPanel", dicesPanel);
    visit("optionsPanel", optionsPanel);
    visit("optionsPanel2", optionsPanel2);
    visit("generatorPanel", generatorPanel);
    visit("advantageSet", advantageSet);
    visit("disadvantageSet", disadvantageSet);
    visit("normalSet", normalSet);
    visit("charIcon", charIcon);
    visit("charTittle", charTittle);
    visit("charCr", charCr);
    visit("charMClass", charMClass);
    visit("charArmorClass", charArmorClass);
    visit("charDmgRange", charDmgRange);
    visit("charInitBonus", charInitBonus);
    visit("charDesc", charDesc);
    // The test-hit line is the roll panel's expression label.
    visit("charDiceTestSum", charDiceTestResult);
    visit("fullstatsPanel", fullstatsPanel);
    visit("fulldescPanel", fulldescPanel);
    visit("str", str);
    visit("dex", dex);
    visit("cons", cons);
    visit("inte", inte);
    visit("wis", wis);
    visit("cha", cha);
    visit("full_desc", full_desc);
    visit("tutorialPanel", tutorialPanel);
    visit("blinkerOnGalleryIcon", blinkerOnGalleryIcon);
    visit("blinkerOnGeneratorIcon", blinkerOnGeneratorIcon);
    visit("blinkerOnDicesIcon", blinkerOnDicesIcon);
    visit("blinkerOnNextRoundIcon", blinkerOnNextRoundIcon);
    visit("blinkerDmg1", blinkerDmg1);
    visit("blinkerDmg2", blinkerDmg2);
    visit("blinkerDmg3", blinkerDmg3);
    visit("blinkerMonsterClass", blinkerMonsterClass);
    visit("blinkerDmgRange", blinkerDmgRange);
    visit("blinkerDiceThrow", blinkerDiceThrow);
    visit("tutorialHelpPanel", tutorialHelpPanel);
    visit("rotationBt_label", unlockAutoRotateLabel);
}
