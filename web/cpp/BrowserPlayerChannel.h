#pragma once

#include "platform/PlayerChannel.h"

namespace web {

// The player view's ways out of the page (web/playerlink.js): a BroadcastChannel
// to player windows of this device and a WebSocket to the relay. Their answers
// come back through kc_player_asked and kc_player_link.
class BrowserPlayerChannel final : public plat::PlayerChannel {
public:
    void set_listener(Listener listener) override { m_listener = std::move(listener); }
    void publish(std::string_view state) override;
    bool open_window() override;
    std::string new_secret() override;
    void connect(std::string_view secret) override;
    void disconnect() override;
    std::string room_link(std::string_view room) override;
    void draw_qr(std::string_view link, std::string_view picture_id) override;

    void asked();
    void link_changed(Link link, const std::string& room, const std::string& code);

private:
    Listener m_listener;
};

} // namespace web
