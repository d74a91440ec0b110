/*
 * Sends the players' view of the fight to a channel and keeps the game master's choices about it:
 * hidden monsters, life bars and sharing with devices. After an input, TrackFallen() compares the
 * fight with the copy in m_seen, Refresh() updates the controls, and a publish is scheduled once
 * the view is active. PlayersState() builds the text anew each time, and Publish() drops it if it
 * equals the last one sent, unless forced. A non-empty m_secret is what marks sharing as on; it is
 * stored with the choices, so sharing resumes at the next start.
 */
#include "playerview/PlayerViewCtrl.h"

#include "msg/Messages.h"

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "board/WatchBoard.h"
#include "catalogue/Monster.h"
#include "fight/FightKeeper.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Label.h"
#include "platform/Notices.h"
#include "platform/SceneRefs.h"
#include "playerview/PlayerState.h"

#include <algorithm>

namespace {

using Link = plat::PlayerChannel::Link;

using plat::set_flag;

std::string LinkText(Link link)
{
    switch (link) {
    case Link::Off:
        return msg::players::link_off();
    case Link::Connecting:
        return msg::players::link_connecting();
    case Link::Online:
        return msg::players::link_online();
    case Link::Lost:
        return msg::players::link_lost();
    }
    return "";
}

} // namespace

void PlayerViewCtrl::on_create()
{
    m_fight = scene().find_instance<FightKeeper>();
    m_board = WatchBoardAndInput(scene(), this, this);
    m_channel = scene().services().players;
    // The first callback sends the full state again on the channel's request; the second takes
    // link reports. Both hold this object by plain pointer.
    m_channel->set_listener({ [this] { Activate(); },
        [this](Link link, const std::string& room, const std::string& code) {
            LinkChanged(link, room, code);
        } });
}

void PlayerViewCtrl::on_first_frame()
{
    // Here, where the bottom notification can already tell of a broken record.
    Load();
    // The fight keeper puts a stored fight back during the first frames; the
    // view starts from that fight, not from the board's first monster.
    scene().start_task([this, frames = 0]() mutable {
        // The counter is 0 and then 1 on the first two runs, which wait; the third run does the
        // work.
        if (frames++ < 2)
            return plat::Await::EndOfFrame;
        // This is the baseline TrackFallen() compares with, so it has to be taken after the stored
        // fight is back.
        if (m_fight)
            m_seen = m_fight->state();
        if (!m_secret.empty()) {
            // The link state is set before connect(), so a report arriving during that call is not
            // overwritten by Connecting.
            m_link = Link::Connecting;
            m_channel->connect(m_secret);
            Activate();
        }
        Refresh();
        return plat::Await::Done;
    });
}

// --- Controls ---

void PlayerViewCtrl::OpenPlayerView()
{
    if (!m_channel->open_window())
        plat::Notify(scene(), msg::players::popup_blocked());
    Activate();
}

void PlayerViewCtrl::ShareWithDevices()
{
    // An existing secret is used again, which keeps the room and code already known. A new one
    // makes both stale, so they are cleared and the new secret is stored before connecting.
    if (m_secret.empty()) {
        m_secret = m_channel->new_secret();
        m_room.clear();
        m_code.clear();
        Save();
    }
    m_link = Link::Connecting;
    m_channel->connect(m_secret);
    Activate();
    Refresh();
}

void PlayerViewCtrl::StopSharing()
{
    if (m_secret.empty())
        return;
    m_channel->disconnect();
    m_secret.clear();
    m_room.clear();
    m_code.clear();
    // Set after disconnect(), so whatever that call reports, the state ends at Off with no secret,
    // room or code.
    m_link = Link::Off;
    Save();
    Refresh();
}

void PlayerViewCtrl::ToggleHiddenOfSelected()
{
    if (!m_fight || !m_board || !m_board->selectedCell || !m_board->selectedCell->element().is_shown())
        return;
    auto cells = m_board->cells();
    // The position in cells() is also the index into the fight state's cells, which is how the
    // selected cell leads to its key.
    auto at = std::find(cells.begin(), cells.end(), m_board->selectedCell);
    if (at == cells.end())
        return;
    std::string key = KeyOf(m_fight->state(), static_cast<int>(at - cells.begin()));
    // erase() returns 0 when the key was not hidden, and then it is added. Updating the button and
    // publishing are left to AfterInput().
    if (!m_hidden.erase(key))
        m_hidden.insert(key);
    Save();
}

void PlayerViewCtrl::ToggleLifeBars()
{
    m_bars = !m_bars;
    Save();
}

// --- What the players see ---

std::string PlayerViewCtrl::KeyOf(const fight::State& state, int cell_index) const
{
    const fight::Cell& c = state.cells[static_cast<size_t>(cell_index)];
    // Made from name and number, such as "Goblin#2", without the cell index, so a hidden mark
    // belongs to the monster and not to its place on the board. These keys stay in here and in
    // storage; the page gets "m" and "h" keys instead.
    return c.name + "#" + std::to_string(c.number);
}

bool PlayerViewCtrl::IsHidden(const fight::State& state, int cell_index) const
{
    return m_hidden.count(KeyOf(state, cell_index)) > 0;
}

std::string PlayerViewCtrl::PlayersState() const
{
    playerview::View v;
    if (!m_fight || !m_board)
        return playerview::ToJson(v);
    const fight::State& s = m_fight->state();
    auto cells = m_board->cells();
    v.round = s.round;
    v.bars = m_bars;
    auto monster = [&](int i) {
        playerview::Creature c;
        const fight::Cell& cell = s.cells[static_cast<size_t>(i)];
        // Monster turn ids start at 1 while cell indexes start at 0: id 3 is cell 2 and has the
        // key "m3".
        c.key = "m" + std::to_string(i + 1);
        c.name = fight::DisplayName(s, i);
        MonsterCell* mc = cells[static_cast<size_t>(i)];
        c.picture = mc && mc->monster ? mc->monster->icon : std::string();
        c.hidden = IsHidden(s, i);
        c.life = cell.life;
        c.conditions = cell.conditions;
        return c;
    };
    auto hero = [&](int h) {
        playerview::Creature c;
        c.key = "h" + std::to_string(h);
        c.name = m_fight->heroes()[static_cast<size_t>(h)].name;
        c.hero = true;
        return c;
    };
    // Must build the same strings as the two lambdas above, because ToJson() finds the current
    // creature by comparing keys. A hero's id is kHeroBase plus its index, so kHeroBase + 2 gives
    // "h2".
    auto key_of = [](const fight::TurnKey& k) {
        return k.id >= fight::kHeroBase ? "h" + std::to_string(k.id - fight::kHeroBase)
                                        : "m" + std::to_string(k.id);
    };
    if (s.round > 0) {
        for (const fight::TurnKey& k : m_fight->Order()) {
            // The lair's turn stands for no creature, and would tell of a
            // monster the players may not know of yet: it is left out.
            if (k.id == fight::kLairId)
                continue;
            v.order.push_back(k.id >= fight::kHeroBase ? hero(k.id - fight::kHeroBase) : monster(k.id - 1));
        }
        if (s.turn)
            v.current = key_of(*s.turn);
    } else {
        // Before the first round there is no turn order: the shown cells go in board order, then
        // the heroes, and current stays empty.
        for (int i = 0; i < static_cast<int>(s.cells.size()); ++i)
            if (s.cells[static_cast<size_t>(i)].shown)
                v.order.push_back(monster(i));
        for (int h = 0; h < static_cast<int>(m_fight->heroes().size()); ++h)
            v.order.push_back(hero(h));
    }
    for (const Fallen& f : m_fallen) {
        playerview::Creature c;
        c.name = f.name;
        // Looked up at each build, not when the monster fell, so a change to the hidden set also
        // changes which falls are told. The key is not copied because ToJson() does not write it
        // for the fallen.
        c.hidden = m_hidden.count(f.key) > 0;
        v.fallen.push_back(std::move(c));
    }
    return playerview::ToJson(v);
}

// --- Watching ---

void PlayerViewCtrl::BoardCleared()
{
    // A new fight: who fell and who hid belong to the last one.
    m_cleared = true;
    // Clearing the board makes its monsters vanish too; m_cleared, set above, keeps TrackFallen()
    // from taking that for deaths.
    m_fallen.clear();
    if (!m_hidden.empty()) {
        m_hidden.clear();
        Save();
    }
}

void PlayerViewCtrl::BeforeInput(plat::Element&)
{
    // Reset before an input, so that a clearing silences fall tracking just for the input that
    // caused it.
    m_cleared = false;
}

void PlayerViewCtrl::AfterInput(plat::Element&)
{
    // Comes first because the state published later includes m_fallen.
    TrackFallen();
    Refresh();
    if (m_active)
        SchedulePublish();
}

// The players' state goes once the frame of the change has been drawn: the
// game master's tap shows first, and a burst of changes in one frame is one send.
void PlayerViewCtrl::SchedulePublish()
{
    // The unforced publish compares texts, so an input that changes nothing the players see sends
    // nothing.
    scene().run_after_frame(m_publish_pending, [this] { Publish(false); });
}

void PlayerViewCtrl::TrackFallen()
{
    if (!m_fight)
        return;
    const fight::State& now = m_fight->state();
    // After a clearing the scan is skipped, but the rest still runs, so m_seen moves on to the
    // emptied board.
    for (size_t i = 0; i < now.cells.size() && !m_cleared; ++i) {
        // A fall is a cell that was shown at the last look and is not now. Key and name are taken
        // from m_seen, as the present cell need no longer describe that monster.
        if (!m_seen.cells[i].shown || now.cells[i].shown)
            continue;
        std::string key = KeyOf(m_seen, static_cast<int>(i));
        auto known = [&](const Fallen& f) { return f.key == key; };
        if (std::none_of(m_fallen.begin(), m_fallen.end(), known))
            m_fallen.push_back({ key, fight::DisplayName(m_seen, static_cast<int>(i)) });
    }
    // An undo that brings a monster back takes back its fall.
    std::erase_if(m_fallen, [&](const Fallen& f) {
        for (size_t i = 0; i < now.cells.size(); ++i)
            if (now.cells[i].shown && KeyOf(now, static_cast<int>(i)) == f.key)
                return true;
        return false;
    });
    constexpr size_t kKeptFalls = 6;
    // The latest six stay: of eight, the first two go. The size check is needed because with fewer
    // than six the end of the range would lie before the beginning.
    if (m_fallen.size() > kKeptFalls)
        m_fallen.erase(m_fallen.begin(), m_fallen.end() - kKeptFalls);
    // Last, since the steps above need the earlier state.
    m_seen = now;
}

void PlayerViewCtrl::LinkChanged(Link link, const std::string& room, const std::string& code)
{
    // A report that comes after StopSharing() is ignored; it would otherwise bring back a room and
    // a link state for sharing that is off.
    if (m_secret.empty())
        return;
    m_link = link;
    // An empty code or room in a report leaves the known one in place. The room is stored when it
    // changes; the code is not stored, so after a restart it stays blank until a report brings it.
    if (!code.empty())
        m_code = code;
    if (!room.empty() && room != m_room) {
        m_room = room;
        Save();
    }
    // Whoever joins now gets the current state from the relay at once.
    if (link == Link::Online)
        Publish(true);
    Refresh();
}

void PlayerViewCtrl::Activate()
{
    // From now on AfterInput() schedules sends. The forced publish is needed because a newly
    // opened view has nothing yet, even if the state equals the last one sent.
    m_active = true;
    Publish(true);
}

void PlayerViewCtrl::Publish(bool force)
{
    std::string state = PlayersState();
    if (!force && state == m_last)
        return;
    m_last = state;
    m_channel->publish(state);
}

void PlayerViewCtrl::Refresh()
{
    bool hidden = false;
    if (m_fight && m_board && m_board->selectedCell) {
        auto cells = m_board->cells();
        auto at = std::find(cells.begin(), cells.end(), m_board->selectedCell);
        // With no selected cell, or one not on the board, the button shows as not hidden.
        hidden = at != cells.end() && IsHidden(m_fight->state(), static_cast<int>(at - cells.begin()));
    }
    set_flag(view.hidden_button, "on", hidden);
    if (view.hidden_button)
        view.hidden_button->set_title(hidden ? msg::players::hidden_on() : msg::players::hidden_off());
    set_flag(view.bars_button, "on", m_bars);
    if (view.bars_button)
        view.bars_button->set_title(m_bars ? msg::players::bars_on() : msg::players::bars_off());

    bool sharing = !m_secret.empty();
    // Empty unless sharing is on and the room is known; an empty link also hides the QR picture
    // below.
    std::string link = sharing && !m_room.empty() ? m_channel->room_link(m_room) : std::string();
    // A page opened on this machine's own address gives links no phone can reach.
    bool loopback = link.find("//127.") != std::string::npos || link.find("//localhost") != std::string::npos;
    std::string status = LinkText(sharing ? m_link : Link::Off);
    plat::set_text(view.status, loopback ? msg::players::link_loopback(status) : status);
    plat::set_text(view.code, sharing && !m_code.empty() ? msg::players::code(m_code) : std::string());
    plat::set_text(view.link, link);
    if (view.qr) {
        view.qr->element().set_shown(!link.empty());
        // The sprite id carries the room, so it tells which room's code was drawn last. Refresh()
        // runs after inputs, and this test spares drawing the same code again.
        if (!link.empty() && view.qr->sprite() != std::string(kQrPicture) + "-" + m_room) {
            // One picture per room: the renderer draws a new sprite id afresh.
            std::string picture = std::string(kQrPicture) + "-" + m_room;
            m_channel->draw_qr(link, picture);
            view.qr->set_sprite(picture);
        }
    }
    if (view.share_button)
        view.share_button->set_shown(!sharing);
    if (view.stop_button)
        view.stop_button->set_shown(sharing);
}

// --- Stored choices ---

void PlayerViewCtrl::Load()
{
    plat::Preferences& prefs = *scene().services().prefs;
    auto text = prefs.get_text(kStoredKey);
    if (!text)
        return;
    auto j = plat::Json::Parse(*text);
    // A text that is not a JSON object leaves the choices at their defaults, with no secret, so
    // on_first_frame() does not connect.
    if (!j || !j->is_object()) {
        // Kept aside, not lost: the next choice must not overwrite it.
        prefs.set_text(kUnreadableKey, *text);
        prefs.remove(kStoredKey);
        plat::Notify(scene(), msg::stored::player_view_unreadable());
        return;
    }
    m_bars = (*j)["bars"].as_bool();
    m_secret = (*j)["secret"].as_string();
    m_room = (*j)["room"].as_string();
    for (const plat::Json& h : (*j)["hidden"].items())
        if (h.is_string())
            m_hidden.insert(h.as_string());
}

void PlayerViewCtrl::Save()
{
    plat::Json j;
    j.set("v", 1);
    j.set("bars", m_bars);
    plat::Json& hidden = j.set("hidden", plat::Json::Array());
    for (const std::string& key : m_hidden)
        hidden.push(key);
    // Left out once sharing has stopped, so the next start finds no secret and stays offline.
    if (!m_secret.empty()) {
        j.set("secret", m_secret);
        j.set("room", m_room);
    }
    scene().services().prefs->set_text(kStoredKey, j.Dump());
}
