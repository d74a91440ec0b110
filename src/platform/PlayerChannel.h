#pragma once

#include "platform/Callback.h"

#include <string>
#include <string_view>

namespace plat {

// The ways the players' view of the fight leaves this page: a window of the
// same device, and a relay that players' own devices join. Nothing here waits:
// what cannot be sent now is sent when the way opens, and only the latest state
// counts. The relay's answers come back later through the listener.
class PlayerChannel {
public:
    // How the link to the relay stands.
    enum class Link { Off, Connecting, Online, Lost };
    struct Listener {
        // A player window of this device asked for the fight (it opened after this page).
        Callback<void()> asked;
        // The relay's link changed; once online, with the room's id and short code.
        Callback<void(Link link, const std::string& room, const std::string& code)> link;
    };

    virtual ~PlayerChannel() = default;
    virtual void set_listener(Listener listener) = 0;
    // The players' state as a JSON text, to every way that is open.
    virtual void publish(std::string_view state) = 0;
    // Opens the player page in a window of its own; false when the browser refused.
    virtual bool open_window() = 0;
    // A new room secret from the browser's cryptographic source (256 bits, base64url).
    virtual std::string new_secret() = 0;
    // Publishes to the relay in the room of this secret from now on, reconnecting
    // on its own; disconnect stops that.
    virtual void connect(std::string_view secret) = 0;
    virtual void disconnect() = 0;
    // The player page's address for a room, and its QR code drawn as the picture picture_id.
    virtual std::string room_link(std::string_view room) = 0;
    virtual void draw_qr(std::string_view link, std::string_view picture_id) = 0;
};

} // namespace plat
