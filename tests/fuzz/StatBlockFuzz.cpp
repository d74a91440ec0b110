// libFuzzer target for the stat-block reader: any bytes must parse or give an
// empty library, never crash, and give exactly the records that a general JSON
// library gives. Built by scripts/fuzz.sh with clang.
#include "catalogue/DataFormater.h"
#include "catalogue/StatBlockReference.h"

#include <cstdio>
#include <cstdlib>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto group = DataFormater::Parse(text);
    if (std::string diff = reference::Difference(group.df, reference::Parse(text)); !diff.empty()) {
        std::fprintf(stderr, "the reader and the general reader differ: %s\n", diff.c_str());
        std::abort();
    }
    DataFormater lib;
    lib.jsonDataLoaded = std::move(group);
    (void)lib.GetInfoWithMName("Goblin");
    (void)lib.GetInfoWithMName("");
    return 0;
}
