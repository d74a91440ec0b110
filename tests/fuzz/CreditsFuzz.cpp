// libFuzzer target for the credits reader: any bytes give a page text or
// nothing, never a crash or a throw (the module would stop on one).
#include "shell/CreditsPanel.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)CreditsPanel::Format(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
