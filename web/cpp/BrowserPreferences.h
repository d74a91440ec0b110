#pragma once

#include "platform/Preferences.h"

#include <map>
#include <optional>
#include <string>

namespace web {

// Preferences over localStorage. A value that storage refused is kept in memory,
// so reads stay right when storage is unavailable (private mode, blocked
// storage) or full; storage only decides what survives a reload. A value it
// took is read back from storage, where another tab of the app may write it. A stored value
// that is not a plain number of the asked type reads as the default and is left
// as it is.
class BrowserPreferences final : public plat::Preferences {
public:
    int get_int(std::string_view key, int fallback) override;
    void set_int(std::string_view key, int value) override;
    float get_float(std::string_view key, float fallback) override;
    void set_float(std::string_view key, float value) override;
    std::optional<std::string> get_text(std::string_view key) override { return read(key); }
    bool set_text(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    // Another tab wrote the key ("" for every key): storage holds the truth now.
    void forget(std::string_view key);

    // Strict parsers shared with the tests of the host: the whole text must be
    // the number, without blanks, and a float must be finite.
    static std::optional<int> parse_int(const std::string& text);
    static std::optional<float> parse_float(const std::string& text);

private:
    std::optional<std::string> read(std::string_view key);
    // False when storage refused it; the session keeps it then.
    bool write(std::string_view key, std::string value, bool quiet);

    std::map<std::string, std::string, std::less<>> m_session;
};

} // namespace web
