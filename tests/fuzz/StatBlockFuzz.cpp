// libFuzzer target for the stat-block reader: any bytes must parse or give an
// empty library, never crash. Built by scripts/fuzz.sh with clang.
#include "catalogue/DataFormater.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto group = DataFormater::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    DataFormater lib;
    lib.jsonDataLoaded = std::move(group);
    (void)lib.GetInfoWithMName("Goblin");
    (void)lib.GetInfoWithMName("");
    return 0;
}
