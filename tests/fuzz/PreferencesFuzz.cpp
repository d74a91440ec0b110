// libFuzzer target for the preference readers: any stored text reads as a
// number of the asked type or as the default, and a value the app writes
// reads back as itself. The page's storage is replaced by the fuzzer's input.
#include "BrowserPreferences.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string g_stored;
}

// The page side of the preferences, as web/host_lib.js gives it: the stored
// text crosses as a NUL-terminated copy, so it ends at the first NUL.
extern "C" char* kch_pref_get(const char*)
{
    char* copy = static_cast<char*>(std::malloc(g_stored.size() + 1));
    std::memcpy(copy, g_stored.c_str(), g_stored.size() + 1);
    return copy;
}
// Full storage: what is written stays for the session only.
extern "C" int kch_pref_set(const char*, const char*, int)
{
    return 0;
}
extern "C" void kch_pref_remove(const char*)
{ }
extern "C" void kch_debug(const char*)
{ }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_stored.assign(reinterpret_cast<const char*>(data), size);
    const std::string text = g_stored.c_str();

    if (auto i = web::BrowserPreferences::parse_int(text)) {
        if (web::BrowserPreferences::parse_int(std::to_string(*i)) != i)
            std::abort();
    }
    if (auto f = web::BrowserPreferences::parse_float(text)) {
        if (!std::isfinite(*f))
            std::abort();
    }

    web::BrowserPreferences prefs;
    int level = prefs.get_int("LastEnv", 7);
    float party = prefs.get_float("PartyLevel", 1.f);
    if (!std::isfinite(party))
        std::abort();
    // Written values are read back from the session, whatever storage holds.
    prefs.set_int("LastEnv", level);
    prefs.set_float("PartyLevel", party);
    if (prefs.get_int("LastEnv", 0) != level || prefs.get_float("PartyLevel", 0.f) != party)
        std::abort();
    return 0;
}
