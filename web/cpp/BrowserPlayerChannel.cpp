/*
 * Connects the player channel to the page in both directions. Outgoing calls copy their views into
 * terminated strings and go straight to the page's functions. Answers that arrive later enter
 * through asked() and link_changed(), which pass them to the listener set beforehand.
 */
#include "BrowserPlayerChannel.h"

#include "JsHost.h"

#include <cstdlib>
#include <string>

namespace web {

namespace {

// Takes ownership of the text; null gives an empty string, and free() accepts null.
std::string taken(char* text)
{
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

} // namespace

void BrowserPlayerChannel::publish(std::string_view state)
{
    kch_player_publish(std::string(state).c_str());
}

bool BrowserPlayerChannel::open_window()
{
    return kch_player_open_window() != 0;
}

std::string BrowserPlayerChannel::new_secret()
{
    return taken(kch_player_new_secret());
}

void BrowserPlayerChannel::connect(std::string_view secret)
{
    kch_player_connect(std::string(secret).c_str());
}

void BrowserPlayerChannel::disconnect()
{
    kch_player_disconnect();
}

std::string BrowserPlayerChannel::room_link(std::string_view room)
{
    return taken(kch_player_room_link(std::string(room).c_str()));
}

void BrowserPlayerChannel::draw_qr(std::string_view link, std::string_view picture_id)
{
    kch_player_draw_qr(std::string(link).c_str(), std::string(picture_id).c_str());
}

void BrowserPlayerChannel::asked()
{
    // With no callback set, the event is dropped.
    if (m_listener.asked)
        m_listener.asked();
}

void BrowserPlayerChannel::link_changed(Link link, const std::string& room, const std::string& code)
{
    if (m_listener.link)
        m_listener.link(link, room, code);
}

} // namespace web
