/*
 * Keeps one stored text under a key and makes sure a text its reader rejects is copied elsewhere
 * before the key is written or removed. load() gives the text to the reader and sets a broken one
 * aside; if no place takes it, m_unkept holds it, and try_write() and remove() first retry the
 * copy. Notices go through tell_once(), which drops repeats and queues sentences until ready().
 * One of the bind() calls has to come before any load, write or removal.
 */
#include "platform/StoredRecord.h"

#include "platform/Notices.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"

#include <cassert>
#include <utility>

namespace plat {

StoredRecord::StoredRecord(std::string key, Notices notices)
    : m_key(std::move(key))
    , m_notices(std::move(notices))
{ }

void StoredRecord::bind(Preferences& prefs, Tell tell)
{
    m_prefs = &prefs;
    m_tell = std::move(tell);
}

void StoredRecord::bind(const Scene& scene)
{
    // The lambda keeps a reference to the scene, so the scene must outlive this record's use of
    // m_tell.
    bind(*scene.services().prefs, [&scene](const std::string& sentence) { Notify(scene, sentence); });
}

void StoredRecord::ready()
{
    m_ready = true;
    // m_ready is set and the queue emptied before the loop, so a tell_once() made from inside
    // m_tell goes straight out instead of growing the vector being walked.
    for (const std::string& sentence : std::exchange(m_waiting, {}))
        if (m_tell)
            m_tell(sentence);
}

StoredRecord::Parsed StoredRecord::load(const Reader& reader)
{
    assert(m_prefs && "StoredRecord::load: bind the record to the preferences first");
    std::optional<std::string> text = m_prefs->get_text(m_key);
    if (!text)
        return Parsed::Absent;
    Parsed parsed = reader(*text);
    if (parsed == Parsed::Whole || parsed == Parsed::Absent)
        return parsed;
    // Kept aside, not lost: the next write must not overwrite it.
    bool kept = set_aside(*text);
    if (!kept)
        m_unkept = *text;
    if (parsed == Parsed::Nothing) {
        if (kept)
            m_prefs->remove(m_key);
        tell_once(m_notices.unreadable);
    } else {
        tell_once(m_notices.partly);
    }
    return parsed;
}

bool StoredRecord::write(std::string_view text)
{
    bool stored = try_write(text);
    if (!stored)
        tell_once(m_notices.full);
    return stored;
}

bool StoredRecord::try_write(std::string_view text)
{
    assert(m_prefs && "StoredRecord::try_write: bind the record to the preferences first");
    // The key still holds a broken text that found no room aside: it goes
    // aside first, or nothing is written over it.
    if (m_unkept) {
        if (!set_aside(*m_unkept))
            return false;
        m_unkept.reset();
    }
    return m_prefs->set_text(m_key, text);
}

void StoredRecord::remove()
{
    // As in try_write(), a broken text without a copy is set aside first; if that fails, the key
    // stays as it is.
    if (m_unkept) {
        if (!set_aside(*m_unkept))
            return;
        m_unkept.reset();
    }
    m_prefs->remove(m_key);
}

void StoredRecord::tell_once(const std::string& sentence)
{
    if (sentence.empty() || !m_told.insert(sentence).second)
        return;
    if (!m_ready)
        m_waiting.push_back(sentence);
    else if (m_tell)
        m_tell(sentence);
}

std::string StoredRecord::aside_key(int generation) const
{
    std::string key = m_key + ".unreadable";
    return generation <= 1 ? key : key + "." + std::to_string(generation);
}

bool StoredRecord::set_aside(const std::string& text)
{
    int free = 0;
    for (int g = 1; g <= kGenerations && free == 0; ++g) {
        std::optional<std::string> kept = m_prefs->get_text(aside_key(g));
        // A text already aside counts as kept. A partly read text stays under its key, so the next
        // load meets it again and must not fill a second place.
        if (kept == text)
            return true;
        if (!kept)
            free = g;
    }
    // With five places, 2 moves to 1, 3 to 2, 4 to 3 and 5 to 4, then the new text takes 5.
    if (free == 0) {
        // Every place is taken: the oldest goes, so that the latest broken
        // copies stay, in the order they were set aside.
        for (int g = 1; g < kGenerations; ++g)
            if (std::optional<std::string> next = m_prefs->get_text(aside_key(g + 1)))
                m_prefs->set_text(aside_key(g), *next);
        free = kGenerations;
    }
    return m_prefs->set_text(aside_key(free), text);
}

} // namespace plat
