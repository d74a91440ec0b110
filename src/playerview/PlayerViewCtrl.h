#pragma once

#include "board/BoardObserver.h"
#include "fight/FightState.h"
#include "platform/Component.h"
#include "platform/PlayerChannel.h"
#include "platform/Scene.h"

#include <set>
#include <string>
#include <vector>

namespace plat {
class Element;
class Image;
class Label;
} // namespace plat

class FightKeeper;
class MonsterManager;

// The players' view of the fight: decides what the players may see (built by
// playerview::ToJson) and hands it to the player channel after every change,
// once the view is in use: a player window opened or asking, or a room shared
// with other devices. Until then it sends nothing and stores nothing. It keeps
// the monsters the game master hides from the players, and the choice to show
// them the life bars.
class PlayerViewCtrl : public plat::Component, public BoardObserver, public plat::InputObserver {
public:
    KC_COMPONENT(PlayerViewCtrl, plat::Component)
    // --- Controls ---
    // Opens the player page in a window of this device.
    void OpenPlayerView();
    // Publishes to the relay in this game master's room (made at the first share).
    void ShareWithDevices();
    // Stops publishing to the relay and forgets the room; its links stop working.
    void StopSharing();
    // The selected monster on or off the players' view.
    void ToggleHiddenOfSelected();
    void ToggleLifeBars();

    // --- What it keeps ---
    bool life_bars() const { return m_bars; }
    bool IsHidden(const fight::State& state, int cell_index) const;
    // The players' state now, as the channel gets it.
    std::string PlayersState() const;

    static constexpr const char* kStoredKey = "PlayerView";
    static constexpr const char* kUnreadableKey = "PlayerView.unreadable";
    static constexpr const char* kQrPicture = "player-view-qr";

    // The elements it keeps up to date, set by the scene.
    struct View {
        plat::Element* hidden_button { nullptr };
        plat::Element* bars_button { nullptr };
        plat::Label* status { nullptr };
        plat::Label* code { nullptr };
        plat::Label* link { nullptr };
        plat::Image* qr { nullptr };
        plat::Element* share_button { nullptr };
        plat::Element* stop_button { nullptr };
    };
    View view;

private:
    // Finds the fight and the board, reads the stored choices, listens to the channel.
    void on_create() override;
    // Takes up a room shared before the reload, once the fight is back on the board.
    void on_first_frame() override;

    void BoardCleared() override;
    void BeforeInput(plat::Element& target) override;
    void AfterInput(plat::Element& target) override;

    void LinkChanged(plat::PlayerChannel::Link link, const std::string& room, const std::string& code);
    void Activate();
    // Sends the state when it changed since the last send, or always when forced.
    void Publish(bool force);
    void SchedulePublish();
    // Notes the monsters that died since the last look, and the ones an undo brought back.
    void TrackFallen();
    void Refresh();
    void Load();
    void Save();
    std::string KeyOf(const fight::State& state, int cell_index) const;

    FightKeeper* m_fight { nullptr };
    MonsterManager* m_board { nullptr };
    plat::PlayerChannel* m_channel { nullptr };
    bool m_active { false };
    bool m_bars { false };
    bool m_cleared { false };
    bool m_publish_pending { false };
    std::set<std::string> m_hidden; // "name#number" of the hidden monsters of this fight
    struct Fallen {
        std::string key, name;
    };
    std::vector<Fallen> m_fallen;
    fight::State m_seen; // the fight as last looked at
    std::string m_secret, m_room, m_code;
    plat::PlayerChannel::Link m_link { plat::PlayerChannel::Link::Off };
    std::string m_last;
};
