#pragma once

#include "platform/Callback.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Preferences;
class Scene;

// One record of the browser's storage under a key of its own, kept the same
// way whatever it holds: read and handed to the owner's reader; a text the
// reader cannot take is set aside under "<key>.unreadable" (a later one under
// "<key>.unreadable.2" and on, never over an earlier one) and told once; a
// storage too full to take a write is told once. Notices wait until the owner
// says the page is there to show them.
class StoredRecord {
public:
    // What the owner's reader made of the stored text.
    enum class Parsed { Absent, Whole, Partly, Nothing };
    using Reader = Callback<Parsed(const std::string& text)>;
    using Tell = Callback<void(const std::string& sentence)>;
    struct Notices {
        std::string unreadable; // nothing could be read: the record starts empty
        std::string partly; // some of it could not be read
        std::string full; // the storage refused a write
    };
    static constexpr int kGenerations = 5;

    StoredRecord(std::string key, Notices notices);

    // Set once the owner knows its scene.
    void bind(Preferences& prefs, Tell tell);
    // The same with the scene's preferences, telling in its bottom notification.
    void bind(const Scene& scene);
    // From now on notices are told at once; those waiting are told now.
    void ready();

    // --- Reading ---
    // Hands the stored text to the reader and says what it made of it (Absent,
    // without asking the reader, when nothing is stored). A text read only in part is set aside and stays
    // under the key until the owner writes the good part; one not read at all
    // is set aside and the key emptied.
    Parsed load(const Reader& reader);

    // --- Writing ---
    // True when stored; a refusal is told once (kept aside texts are never
    // written over: while one could not be kept, the write is refused).
    bool write(std::string_view text);
    // The same without a word, for a writer that tries smaller texts first.
    bool try_write(std::string_view text);
    void remove();
    // A sentence of the owner's own about this record, told once a session.
    void tell_once(const std::string& sentence);

    const std::string& key() const { return m_key; }
    // Where generation n (1 = the first set aside) is kept.
    std::string aside_key(int generation) const;

private:
    bool set_aside(const std::string& text);

    std::string m_key;
    Notices m_notices;
    Preferences* m_prefs { nullptr };
    Tell m_tell;
    bool m_ready { false };
    std::vector<std::string> m_waiting;
    std::set<std::string> m_told;
    // A broken text that storage had no room to keep aside: the key still holds it.
    std::optional<std::string> m_unkept;
};

} // namespace plat
