// The panels that open over the main screen: the tool panels (dice tray,
// generator, monster information, options) and the message panels with the
// bottom notification, drawn above everything else.

#include "scene/detail/Build.h"
#include "services/SoundController.h"
#include "shell/CreditsPanel.h"
#include "shell/PanelCtrl.h"

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// A panel with a title and a close button over a body that its own controller
// fills; starts hidden.
plat::Element& ToolPanel(plat::Element& root, const std::string& name, const std::string& style,
    const std::string& title, const std::string& close_title)
{
    plat::Element& panel = box(root, name, "panel modal " + style);
    plat::Element& header = box(panel, name + "Header", "panel-header", Dir::Row);
    label(header, name + "Title", "panel-title", title);
    icon_button(header, name + "CloseBt", close_title, icons::close).on_click([&panel] {
        panel.hide();
        SoundController::PlaySound(soundsGame::click);
    });
    box(panel, name + "Body", "panel-body");
    panel.hide();
    return panel;
}

const char* SoundCaption()
{
    return SoundController::isSoundOnNow() ? "Sound: On" : "Sound: Off";
}

} // namespace

void BuildToolPanels(plat::Element& root, Controllers& c)
{
    PanelCtrl& panel = c.panel;
    // The dice tray, the generator and the monster information fill their
    // bodies with their own controls.
    panel.dicesPanel = &ToolPanel(root, "dicesPanel", "dices", "Dice tray", "Close the dice tray");
    panel.generatorPanel
        = &ToolPanel(root, "generatorPanel", "generator", "Encounter generator", "Close the generator");
    panel.charInfoPanel
        = &ToolPanel(root, "charInfoPanel", "char-info", "Monster", "Close the monster information");

    plat::Element& options = ToolPanel(root, "optionsPanel", "options", "Options", "Close the options");
    plat::Element& body = *options.find_descendant("optionsPanelBody");
    // The sound switch starts on at every launch, so the caption starts so too.
    auto& sound = text_button(body, "soundToggle", "toggle", "Sound: On", icons::sound_on);
    plat::Label& caption = *sound.element().find_descendant("soundToggle_label")->get<plat::Label>();
    plat::Image& picture = *sound.element().find_descendant("soundToggle_icon")->get<plat::Image>();
    sound.on_click([&sc = c.sound, &caption, &picture] {
        sc.ToggleSound();
        caption.set_text(SoundCaption());
        picture.set_sprite(SoundController::isSoundOnNow() ? icons::sound_on : icons::sound_off);
    });
    panel.optionsPanel = &options;

    // The credits page, over the options: who made the pictures and the stat blocks.
    plat::Element& credits = ToolPanel(root, "creditsPanel", "credits", "Credits", "Close the credits");
    auto& credits_text = label(*credits.find_descendant("creditsPanelBody"), "creditsText", "credits-text");
    credits.add<CreditsPanel>().text = &credits_text;
    text_button(body, "creditsBt", "toggle", "Credits").on_click([&credits] {
        credits.show();
        SoundController::PlaySound(soundsGame::click);
    });
    // Opened over the first options panel by the links and rotation options.
    panel.optionsPanel2 = &ToolPanel(root, "optionsPanel2", "options more", "More", "Close");
}

void BuildMessages(plat::Element& root, Controllers& c)
{
    PanelCtrl& panel = c.panel;

    // The info panel at the bottom and its twin at the top: a title, a text and
    // one button that closes the panel before any run-time listener runs.
    auto text_panel = [&root](const std::string& name, const std::string& style) -> plat::Element& {
        plat::Element& e = box(root, name, "message " + style);
        e.add<plat::Image>(); // the backdrop, switched off by some tutorial pages
        e.hide();
        return e;
    };
    panel.infoPanel = &text_panel("infoPanel", "info-panel");
    panel.infoPaneltittle = &label(*panel.infoPanel, "infoPaneltittle", "message-title");
    panel.infoPaneltext = &label(*panel.infoPanel, "infoPaneltext", "message-text");
    panel.infoBt = &text_button(*panel.infoPanel, "infoBt", "message-button", "OK");
    panel.infoBt->on_click([&panel] { panel.CloseSimpleTextMsg(); });

    panel.infoPanelTop = &text_panel("infoPanelTop", "info-panel-top");
    panel.infoPanelToptittle = &label(*panel.infoPanelTop, "infoPanelToptittle", "message-title");
    panel.infoPanelToptext = &label(*panel.infoPanelTop, "infoPanelToptext", "message-text");
    panel.infoTopBt = &text_button(*panel.infoPanelTop, "infoTopBt", "message-button", "OK");
    panel.infoTopBt->on_click([&panel] { panel.CloseSimpleTextMsgTop(); });

    // The question panel: both answers take it away; what else they do is wired
    // by whoever asks.
    plat::Element& question = box(root, "yesNoPanel", "message question");
    panel.yesNoPanel = &question;
    panel.yesNoPaneltittle = &label(question, "yesNoPaneltittle", "message-title");
    panel.yesNoPaneltext = &label(question, "yesNoPaneltext", "message-text");
    plat::Element& answers = box(question, "yesNoAnswers", "message-buttons", Dir::Row);
    panel.yesBt = &text_button(answers, "yesBt", "message-button", "Yes");
    panel.noBt = &text_button(answers, "noBt", "message-button", "No");
    panel.yesBt->on_click([&question] { question.hide(); });
    panel.noBt->on_click([&question] { question.hide(); });
    question.hide();

    // The bottom notification: a tap on it takes it away.
    plat::Element& notification = root.add_child("notfBottomPanel", "notification bottom-notification");
    plat::Element& notification_box = notification.add_child("notfBottomPanel2", "notification-box");
    panel.notfBottomtext = &label(notification_box, "notfBottomtext", "notification-text");
    notification.add<plat::Button>().on_click([&panel] { panel.HideMessageBotP(); });
    notification.hide();
    notification_box.hide();
    panel.notfBottomPanel = &notification;
    panel.notfBottomPanel2 = &notification_box;
}

} // namespace scene::detail
