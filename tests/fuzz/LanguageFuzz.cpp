// libFuzzer target for the language resources and the message patterns: any
// bytes are refused or drawn, never a crash or a throw (the module would stop
// on one). The input is a pattern, filled as the app fills one, and a resource.
#include "platform/MessageFormat.h"
#include "platform/Messages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto nodes = msg::Parse(bytes))
        (void)msg::Parse(msg::Write(*nodes));
    // The bytes as the first message of a resource of this build.
    std::string resource = "[\"" + std::string(msg::detail::Fingerprint()) + "\",\"xx\",";
    resource += bytes;
    resource += "]";
    if (msg::LoadLanguage(resource) || msg::LoadLanguage(bytes)) {
        for (std::size_t id = 0; id < msg::detail::Count(); ++id)
            (void)msg::detail::Format(id, { msg::Arg(3).named("count"), msg::Arg("Aria").named("name") });
        msg::UseEnglish();
    }
    return 0;
}
