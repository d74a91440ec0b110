#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Screen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Button;
class Element;
class Image;
class Label;
} // namespace plat

// The one controller of the interface shell. It holds the panels, labels and
// buttons that the system switches by itself, shows the message panels and the
// bottom notifications, switches the bottom bar with the board's selection,
// pages through the gallery and closes open panels on the back key.
class PanelCtrl : public plat::Component {
public:
    ~PanelCtrl() override;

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

    // --- Tutorials ---
    // Ends the monster information tutorial; the back key calls it while the top
    // info panel is up. For now that tutorial has no steps, so it only closes the panel.
    void CloseTutorialCharInfo();

    plat::Element* damageBtsPanel { nullptr };
    plat::Element* diceBtsPanel { nullptr };
    std::vector<plat::Element*> roster_pages;
    std::vector<plat::Image*> roster_pages_refs;
    plat::Color unselectedRosterColor { plat::Color::grey() };

private:
    plat::Element* actual_rosterPage { nullptr };
    std::int32_t idRoster { 0 };

public:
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
    plat::Button* infoPanelBt { nullptr };
    plat::Element* charInfoPanel { nullptr };
    plat::Button* generatorPanelBt { nullptr };
    plat::Element* monsterGalleryPanel { nullptr };
    plat::Element* dicesPanel { nullptr };
    plat::Element* optionsPanel { nullptr };
    plat::Element* optionsPanel2 { nullptr };
    plat::Element* generatorPanel { nullptr };

private:
    bool isAutoRotationOn { true };
    plat::Orientation actualso { plat::Orientation::Portrait };

public:
    static PanelCtrl* instance;

private:
    // The launch step, just before the controller's first frame: publishes the
    // instance, reads the orientation, opens the first gallery page, keeps the
    // screen awake and then decides on the introduction.
    void on_first_frame() override;
    // Every frame: the back key closes the first tier of panels that has one shown.
    void on_frame() override;

    // The last launch step. The introduction is not built yet, so no launch shows it.
    void decide_introduction() { }
    void ShowRosterPage(std::int32_t index);
};
