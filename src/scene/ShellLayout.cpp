// The panels that open over the main screen: the tool panels (dice tray,
// generator, monster information, options) and the message panels with the
// bottom notification, drawn above everything else.

#include "SharedConstants.h"
#include "board/MonsterManager.h"
#include "dice/DicesCtrl.h"
#include "msg/Messages.h"
#include "platform/Animator.h"
#include "platform/Motion.h"
#include "platform/Scene.h"
#include "scene/detail/Build.h"
#include "services/ShareScreenShot.h"
#include "services/SoundController.h"
#include "shell/Announcer.h"
#include "shell/CreditsPanel.h"
#include "shell/Languages.h"
#include "shell/NoticeMotion.h"
#include "shell/PanelCtrl.h"
#include "shell/PlayAnimation.h"

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

std::string SoundCaption()
{
    return SoundController::isSoundOnNow() ? msg::options::sound_on() : msg::options::sound_off();
}

void Hide(plat::Element* panel)
{
    if (panel)
        panel->hide();
}

// The help panel: one button per tutorial. The tutorials that point at the
// board take the panels over it away first, so that their highlights show; the
// monster information tutorial opens the first monster's information to talk about.
void BuildTutorialHelp(plat::Element& body, PanelCtrl& panel, MonsterManager& board)
{
    auto clear_view = [&panel] {
        Hide(panel.tutorialHelpPanel);
        Hide(panel.optionsPanel2);
        Hide(panel.optionsPanel);
    };
    text_button(body, "helpMainBt", "toggle", msg::ui::help::main(), icons::help)
        .on_click([&panel, clear_view] {
            clear_view();
            panel.TutorialMainPageGo();
        });
    text_button(body, "helpCharInfoBt", "toggle", msg::ui::help::char_info(), icons::info)
        .on_click([&panel, &board, clear_view] {
            clear_view();
            board.SelectCellForTutorial();
            board.ShowSelectedMonsterInfo();
            panel.TutorialCharInfoPageGo();
        });
    text_button(body, "helpDamageBt", "toggle", msg::ui::help::damage(), icons::heavy_hit).on_click([&panel] {
        panel.TutorialDamageControl();
    });
    text_button(body, "helpResBt", "toggle", msg::ui::help::res(), icons::weak_hit).on_click([&panel] {
        panel.TutorialMonstersRES();
    });
    text_button(body, "helpEncounterBt", "toggle", msg::ui::help::encounter(), icons::gallery)
        .on_click([&panel] { panel.TutorialCreateEncounter(); });
    text_button(body, "helpGeneratorBt", "toggle", msg::ui::help::generator(), icons::generator)
        .on_click([&panel] { panel.TutorialGenerator(); });
}

// A link whose address the deployment left unset has nothing to open: its
// control is not shown.
void ShowIfSet(const ButtonParts& button, const std::string& url)
{
    button.element().set_shown(!url.empty());
}

// The second options panel: the outgoing links, the share text and quitting,
// under an emblem that moves each time the panel opens; returns the emblem's player.
PlayAnimation& BuildMoreOptions(plat::Element& body, PanelCtrl& panel, plat::Scene& scene)
{
    plat::Element& emblem = body.add_child("moreEmblem", "options-emblem");
    emblem.add<plat::Image>(icons::d20);
    emblem.add<plat::Animator>("float");
    auto& player = emblem.add<PlayAnimation>();

    // The links, each opening one address of the deployment's settings.
    struct Link {
        std::string_view name;
        std::string (*caption)();
        std::string_view picture;
        std::string content::LinkSpec::*url;
        void (PanelCtrl::*open)();
    };
    static const Link kLinks[] = {
        { "contactBt", msg::ui::more::contact, icons::contact, &content::LinkSpec::contact_form,
            &PanelCtrl::ContactMeForm },
        { "socialBt", msg::ui::more::social, icons::social, &content::LinkSpec::social_page,
            &PanelCtrl::FBPage },
        { "storeBt", msg::ui::more::store, icons::store, &content::LinkSpec::store_page,
            &PanelCtrl::StorePage },
        { "creditsPageBt", msg::ui::more::credits_page, icons::credits_page, &content::LinkSpec::credits_page,
            &PanelCtrl::TavinCreditsPage },
        { "companionBt", msg::ui::more::companion, icons::map, &content::LinkSpec::companion_app_page,
            &PanelCtrl::VellumoPage },
        { "webSiteBt", msg::ui::more::web_site, icons::web_site, &content::LinkSpec::web_site,
            &PanelCtrl::WebSitePage },
    };
    for (const Link& link : kLinks) {
        ButtonParts button = text_button(body, link.name, "toggle", link.caption(), link.picture);
        button.on_click([&panel, open = link.open] { (panel.*open)(); });
        ShowIfSet(button, panel.links.*link.url);
    }
    // Shares from now on say the board shows the end of an adventure; there is
    // no way back to the default text, so the caption says it is on.
    ButtonParts adventure
        = text_button(body, "adventureTextBt", "toggle", msg::ui::more::share_default(), icons::adventure);
    adventure.on_click([&scene, &caption = *adventure.caption] {
        if (auto* share = scene.find_instance<ShareScreenShot>())
            share->ToogleDefaultTextAdd();
        caption.set_text(msg::ui::more::share_adventure());
        SoundController::PlaySound(soundsGame::click);
    });
    text_button(body, "quitBt", "toggle", msg::ui::more::quit(), icons::quit).on_click([&panel] {
        panel.Quit();
    });
    return player;
}

// The languages to pick, over the options: the browser's choice, then each
// language by its own name. A pick starts the app again in it.
void BuildLanguagePicker(plat::Element& body, PanelCtrl& panel, plat::Scene& scene)
{
    auto pick = [&panel, &scene](std::string tag) {
        return [&panel, &scene, tag] {
            SoundController::PlaySound(soundsGame::click);
            if (!languages::Pick(scene, tag))
                panel.ShowMessageBotP(msg::options::language_not_saved());
        };
    };
    text_button(body, "languageBrowserBt", "toggle", languages::BrowserCaption(scene)).on_click(pick(""));
    for (const shared::Language& l : shared::kLanguages)
        text_button(body, std::string("language_") + l.tag, "toggle", l.name).on_click(pick(l.tag));
}

// The options' own switches: sound, language, rotation, orientation, tutorials;
// gives the language panel they open.
plat::Element& BuildOptionSwitches(plat::Element& root, plat::Element& body, Controllers& c)
{
    PanelCtrl& panel = c.panel;
    // The sound switch starts on at every launch, so the caption starts so too.
    ButtonParts sound = text_button(body, "soundToggle", "toggle", msg::options::sound_on(), icons::sound_on);
    sound.on_click([&sc = c.sound, &caption = *sound.caption, &picture = *sound.picture] {
        sc.ToggleSound();
        caption.set_text(SoundCaption());
        picture.set_sprite(SoundController::isSoundOnNow() ? icons::sound_on : icons::sound_off);
    });
    PanelParts language = ToolPanel(root, "languagePanel", "language more", msg::options::language_title(),
        msg::options::language_close());
    BuildLanguagePicker(language.body, panel, root.scene());
    text_button(body, "languageBt", "toggle", languages::Caption(), icons::web_site)
        .on_click([&language = language.panel] {
            language.show();
            SoundController::PlaySound(soundsGame::click);
        });

    // The rotation lock: the screen follows the device at launch, so the
    // caption offers to lock it.
    ButtonParts rotation
        = text_button(body, "rotationBt", "toggle", msg::ui::options::lock(), icons::rotation_free);
    rotation.on_click([&panel, &caption = *rotation.caption, &picture = *rotation.picture] {
        panel.ToogleAutoRotation();
        bool locked = caption.text() == msg::shell::rotation_unlock();
        picture.set_sprite(locked ? icons::rotation_locked : icons::rotation_free);
    });
    text_button(body, "orientationBt", "toggle", msg::ui::options::orientation(), icons::orientation)
        .on_click([&panel] { panel.TooglePotraitLandscape(); });
    text_button(body, "tutorialsBt", "toggle", msg::ui::options::tutorials(), icons::help).on_click([&panel] {
        if (panel.tutorialHelpPanel)
            panel.tutorialHelpPanel->show();
        SoundController::PlaySound(soundsGame::click);
    });
    return language.panel;
}

} // namespace

ToolPanelsParts BuildToolPanels(plat::Element& root, Controllers& c)
{
    PanelCtrl& panel = c.panel;
    // The dice tray, the generator and the monster information fill their
    // bodies with their own controls.
    ToolPanelsParts parts { ToolPanel(
                                root, "dicesPanel", "dices", msg::ui::dice::title(), msg::ui::dice::close()),
        ToolPanel(
            root, "generatorPanel", "generator", msg::ui::generator::title(), msg::ui::generator::close()),
        ToolPanel(root, "charInfoPanel", "char-info", msg::ui::info::title(), msg::ui::info::close()),
        ToolPanel(root, "optionsPanel", "options", msg::ui::options::title(), msg::ui::options::close()) };
    plat::Element& body = parts.options.body;
    // The monster's sheet leaves the damage bar usable beside it, for the keyboard too.
    parts.char_info.panel.set_role(plat::Element::Role::Sheet);
    plat::Element& language = BuildOptionSwitches(root, body, c);

    // The credits page, over the options: who made the pictures and the stat blocks.
    PanelParts credits
        = ToolPanel(root, "creditsPanel", "credits", msg::ui::credits::title(), msg::ui::credits::close());
    credits.panel.add<CreditsPanel>().text = &label(credits.body, "creditsText", "credits-text");
    text_button(body, "creditsBt", "toggle", msg::ui::options::credits())
        .on_click([&credits = credits.panel] {
            credits.show();
            SoundController::PlaySound(soundsGame::click);
        });
    ButtonParts credits_more
        = text_button(credits.body, "creditsMoreBt", "toggle", msg::ui::credits::more(), icons::credits_page);
    credits_more.on_click([&panel] { panel.BreloCreditsPage(); });
    ShowIfSet(credits_more, panel.links.credits_page);

    // Opened over the first options panel: the links, the share text, quitting.
    PanelParts more
        = ToolPanel(root, "optionsPanel2", "options more", msg::ui::more::title(), msg::ui::more::close());
    PlayAnimation& emblem = BuildMoreOptions(more.body, panel, root.scene());
    text_button(body, "moreBt", "toggle", msg::ui::options::more(), icons::more)
        .on_click([&more = more.panel, &emblem] {
            more.show();
            emblem.PlayAnim();
            SoundController::PlaySound(soundsGame::click);
        });

    // The tutorials to start, over both options panels.
    PanelParts help
        = ToolPanel(root, "tutorialHelpPanel", "help more", msg::ui::help::title(), msg::ui::help::close());
    BuildTutorialHelp(help.body, panel, c.board);
    // Both open over the options: the back key closes them first, the help
    // panel (drawn above) before the credits.
    panel.stackedPanels = { &credits.panel, &help.panel, &language };
    return parts;
}

namespace {

// The info panel at the bottom and its twin at the top: a title, a text and
// one button. While an introduction or tutorial has its listeners on the
// button, those alone decide what a press does (a page after page, a close
// left behind by a finished tutorial); with none, a press closes the panel.
// So the main tutorial's last page stays up until the next press, and a
// plain message closes at once.
void BuildInfoPanels(plat::Element& root, PanelCtrl& panel)
{
    auto text_panel = [&root](const std::string& name, const std::string& style) -> plat::Button& {
        plat::Element& e = box(root, name, "message " + style);
        e.add<plat::Image>(); // the backdrop, switched off by some tutorial pages
        e.hide();
        // A dialog named by its title, which changes page by page.
        e.set_role(plat::Element::Role::Dialog);
        label(e, name + "tittle", "message-title").element().set_role(plat::Element::Role::Heading2);
        label(e, name + "text", "message-text");
        return text_button(e, std::string_view(name == "infoPanel" ? "infoBt" : "infoTopBt"),
            "message-button", msg::ui::message::ok())
            .button;
    };
    plat::Button& info = text_panel("infoPanel", "info-panel");
    info.on_click([&panel, &info] {
        if (info.listeners().empty())
            panel.CloseSimpleTextMsg();
    });
    plat::Button& info_top = text_panel("infoPanelTop", "info-panel-top");
    info_top.on_click([&panel, &info_top] {
        if (info_top.listeners().empty())
            panel.CloseSimpleTextMsgTop();
    });
}

// The question panel: both answers take it away. Its one question, at the
// end of the introduction, offers the main tutorial: yes starts it from its
// first page.
void BuildQuestion(plat::Element& root, PanelCtrl& panel)
{
    plat::Element& question = box(root, "yesNoPanel", "message question");
    // A question waits for its answer: nothing under it takes a tap meanwhile.
    question.set_modal(true);
    question.set_role(plat::Element::Role::Dialog);
    label(question, "yesNoPaneltittle", "message-title").element().set_role(plat::Element::Role::Heading2);
    label(question, "yesNoPaneltext", "message-text");
    plat::Element& answers = box(question, "yesNoAnswers", "message-buttons", Dir::Row);
    text_button(answers, "yesBt", "message-button", msg::ui::message::yes()).on_click([&question, &panel] {
        question.hide();
        if (panel.TakeAnswer(true))
            return;
        panel.countToReset = 0;
        panel.TutorialMainPageGo();
    });
    text_button(answers, "noBt", "message-button", msg::ui::message::no()).on_click([&question, &panel] {
        question.hide();
        panel.TakeAnswer(false);
    });
    question.hide();
}

// The bottom notification: it stays a few seconds and leaves by itself.
// It stands in the bottom bar, over the buttons, and the board gives it room
// there, so it covers nothing; a tap on it goes through to the board.
// Pressed (from the keyboard, or where the page makes it an offer to tap)
// it goes at once.
void BuildBottomNotification(plat::Element& root, PanelCtrl& panel)
{
    plat::Element& notification = root.named<plat::Element>("bottomBar")
                                      .add_child("notfBottomPanel", "notification bottom-notification");
    plat::Element& notification_box = notification.add_child("notfBottomPanel2", "notification-box");
    plat::Label& notification_text = label(notification_box, "notfBottomtext", "notification-text");
    notification.add<plat::Button>().on_click([&panel] { panel.HideMessageBotP(); });
    auto& leaving = notification.add<NoticeMotion>();
    leaving.text = &notification_text;
    leaving.motion = &notification.add<plat::Motion>("notice");
    leaving.hide = [&panel] { panel.HideMessageBotP(); };
    notification.hide();
    notification_box.hide();
}

} // namespace

void BuildMessages(plat::Element& root, Controllers& c)
{
    // The tutorial overlay: it dims the board and holds its taps while a
    // tutorial runs; the highlights and the message panels stand above it.
    root.add_child("tutorialPanel", "tutorial-overlay").hide();
    BuildInfoPanels(root, c.panel);
    BuildQuestion(root, c.panel);
    BuildBottomNotification(root, c.panel);
}

Announcer& BuildAnnouncer(plat::Element& root, PanelCtrl& panel, DicesCtrl& dice)
{
    plat::Label& region = label(root, "announcer", "visually-hidden");
    region.element().set_role(plat::Element::Role::Status);
    auto& announcer = region.element().add<Announcer>();
    announcer.region = &region;
    announcer.watched = {
        { dice.charInfoTestDiceResult, msg::ui::announcer::attack(), "", nullptr },
        { dice.charInfoDmgDiceResult, msg::ui::announcer::damage(), ".", nullptr },
        { dice.charDiceDmgSum, "", "", nullptr },
        { dice.resultd4, "d4", "", nullptr },
        { dice.resultd6, "d6", "", nullptr },
        { dice.resultd8, "d8", "", nullptr },
        { dice.resultd12, "d12", "", nullptr },
        { dice.resultd20, "d20", "", nullptr },
        { dice.totalResult, msg::ui::announcer::dice_total(), "", nullptr },
        { panel.notfBottomtext, "", "", panel.notfBottomPanel },
        { panel.notfBotGallerytext, "", "", panel.notfBotGalleryPanel },
    };
    return announcer;
}

} // namespace scene::detail
