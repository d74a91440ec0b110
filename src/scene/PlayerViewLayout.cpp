// The players' view of the fight: its controller, the "Player view" panel
// opened from the options, the life-bar choice, and the switch that keeps the
// selected monster off the players' view in the monster information panel.

#include "msg/Messages.h"
#include "platform/Image.h"
#include "playerview/PlayerViewCtrl.h"
#include "scene/detail/Build.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

namespace scene::detail {

// Makes the controller first, then fills its view with pointers to the buttons and labels it
// updates. The handlers keep references to the controller, so it must live as long as they do.
void BuildPlayerView(plat::Element& root, Controllers& c, const ToolPanelsParts& tools)
{
    // A tree without a "controllers" element is accepted: the controller then hangs directly from
    // root.
    plat::Element* controllers = root.find_descendant("controllers");
    auto& players
        = (controllers ? *controllers : root).add_child("playerViewCtrl", "data").add<PlayerViewCtrl>();

    // This switch goes into the monster information and not into the panel below, because it acts
    // on the selected monster.
    ButtonParts hidden
        = text_button(tools.char_info.body, "hiddenFromPlayersBt", "toggle", msg::ui::player_view::hidden());
    hidden.on_click([&players] { players.ToggleHiddenOfSelected(); });
    players.view.hidden_button = &hidden.element();

    PanelParts p = ToolPanel(
        root, "playerViewPanel", "player-view", msg::ui::player_view::title(), msg::ui::player_view::close());
    c.panel.stackedPanels.push_back(&p.panel);
    label(p.body, "playerViewHint", "player-view-hint", msg::ui::player_view::hint());
    text_button(p.body, "openPlayerViewBt", "toggle", msg::ui::player_view::open()).on_click([&players] {
        players.OpenPlayerView();
    });
    ButtonParts bars = text_button(p.body, "showLifeBarsBt", "toggle", msg::ui::player_view::show_bars());
    bars.on_click([&players] { players.ToggleLifeBars(); });
    players.view.bars_button = &bars.element();

    ButtonParts share = text_button(p.body, "sharePlayerViewBt", "toggle", msg::ui::player_view::share());
    share.on_click([&players] { players.ShareWithDevices(); });
    players.view.share_button = &share.element();
    players.view.status = &label(p.body, "playerViewStatus", "player-view-status");
    plat::Element& qr = p.body.add_child("playerViewQr", "player-view-qr");
    qr.set_title(msg::ui::player_view::qr_title());
    // The image is added without a picture and its element is hidden, so no blank code shows
    // before sharing begins.
    players.view.qr = &qr.add<plat::Image>();
    qr.hide();
    players.view.code = &label(p.body, "playerViewCode", "player-view-code");
    players.view.link = &label(p.body, "playerViewLink", "player-view-link");
    ButtonParts stop = text_button(p.body, "stopSharingBt", "toggle", msg::ui::player_view::stop());
    stop.on_click([&players] { players.StopSharing(); });
    players.view.stop_button = &stop.element();
    // Share is visible and stop is hidden at first, which matches a view that is not shared yet.
    stop.element().hide();

    // The handler binds the panel element, since the local PanelParts is gone by the time of a
    // click.
    text_button(
        tools.options.body, "playerViewOptionsBt", "toggle", msg::ui::options::player_view(), icons::heroes)
        .on_click([&panel = p.panel] {
            panel.show();
            SoundController::PlaySound(soundsGame::click);
        });
}

} // namespace scene::detail
