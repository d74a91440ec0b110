// The stored-record keeper over the memory preferences: what a load makes of
// the stored text, where broken texts are kept aside, and what is told.

#include "platform/StoredRecord.h"
#include "platform/MergeById.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Parsed = plat::StoredRecord::Parsed;

// Reads "good…" whole, "part…" in part, anything else not at all.
Parsed Reader(const std::string& text)
{
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test. An empty text has neither prefix and gives Nothing.
    return text.rfind("good", 0) == 0 ? Parsed::Whole
        : text.rfind("part", 0) == 0  ? Parsed::Partly
                                      : Parsed::Nothing;
}

} // namespace

// Each case sets up the storage, loads, announces that notices may be shown, and writes twice. The
// second write matters for full storage: it fails again but must not repeat the notice.
TEST(StoredRecord, LoadsSetsAsideAndTellsOnce)
{
    // The aside lists run from the oldest generation to the newest. With b1 to b5 kept and b6
    // broken, b1 is dropped and the rest move down, leaving b2 to b6. A broken text that is
    // already aside isn't added again.
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        std::vector<std::string> aside; // kept aside before, from the first generation on
        bool full; // storage takes no text
        Parsed parsed;
        std::optional<std::string> key_after; // after two writes of "new"
        std::vector<std::string> aside_after;
        std::vector<std::string> told;
    } cases[] = {
        { "absent", std::nullopt, {}, false, Parsed::Absent, "new", {}, {} },
        { "readable", "good", {}, false, Parsed::Whole, "new", {}, {} },
        { "broken", "bad1", {}, false, Parsed::Nothing, "new", { "bad1" }, { "unreadable" } },
        { "broken twice keeps two generations", "bad2", { "bad1" }, false, Parsed::Nothing, "new",
            { "bad1", "bad2" }, { "unreadable" } },
        { "the same broken text is kept once", "bad1", { "bad1" }, false, Parsed::Nothing, "new", { "bad1" },
            { "unreadable" } },
        { "read in part", "part", {}, false, Parsed::Partly, "new", { "part" }, { "partly" } },
        { "every place aside taken: the oldest goes", "b6", { "b1", "b2", "b3", "b4", "b5" }, false,
            Parsed::Nothing, "new", { "b2", "b3", "b4", "b5", "b6" }, { "unreadable" } },
        { "full storage told once", "good", {}, true, Parsed::Whole, "good", {}, { "full" } },
        { "full storage keeps a broken text where it is", "bad1", {}, true, Parsed::Nothing, "bad1", {},
            { "unreadable", "full" } },
    };
    for (const Case& k : cases) {
        plat::testing::MemoryPreferences prefs;
        // The three texts are the notices for a text that can't be read, one read in part, and
        // storage that takes no more.
        plat::StoredRecord record("Rec", { "unreadable", "partly", "full" });
        if (k.stored)
            prefs.set_raw("Rec", *k.stored);
        // Generations count from 1, so the first entry goes under aside_key(1).
        for (size_t g = 0; g < k.aside.size(); ++g)
            prefs.set_raw(record.aside_key(static_cast<int>(g) + 1), k.aside[g]);
        // The quota is set after the starting texts are stored, because it would refuse those too.
        if (k.full)
            prefs.quota = 1;
        std::vector<std::string> told;
        record.bind(prefs, [&told](const std::string& s) { told.push_back(s); });

        // Loading decides the outcome but holds its notices back; they are delivered once ready
        // has been called.
        EXPECT_EQ(record.load(Reader), k.parsed) << k.what;
        EXPECT_TRUE(told.empty()) << k.what << ": notices wait until the page is there";
        record.ready();
        EXPECT_EQ(record.write("new"), !k.full) << k.what;
        record.write("new");
        // With full storage the old text must survive both failed writes, even when it is a broken
        // one that could not be set aside.
        EXPECT_EQ(prefs.get_text("Rec"), k.key_after) << k.what;
        std::vector<std::string> aside;
        // The loop looks one place past the last generation, so a copy kept beyond the limit would
        // show up in the list.
        for (int g = 1; g <= plat::StoredRecord::kGenerations + 1; ++g)
            if (auto text = prefs.get_text(record.aside_key(g)))
                aside.push_back(*text);
        EXPECT_EQ(aside, k.aside_after) << k.what;
        EXPECT_EQ(told, k.told) << k.what;
    }
}

// Follows one broken text through full storage. The load finds no room to set it aside, so remove
// must leave it in place. Once there is room, the next write first copies it to generation 1 and
// then stores the new text; the other order would lose it.
TEST(StoredRecord, ABrokenTextThatFoundNoRoomGoesAsideBeforeTheNextWrite)
{
    plat::testing::MemoryPreferences prefs;
    plat::StoredRecord record("Rec", { "unreadable", "", "full" });
    record.bind(prefs, [](const std::string&) {});
    prefs.set_raw("Rec", "bad");
    prefs.quota = 1;
    record.load(Reader);
    record.remove();
    EXPECT_EQ(prefs.get_text("Rec"), "bad") << "not removed while it is nowhere else";
    // A quota of 0 lifts the limit again, as the successful write below shows.
    prefs.quota = 0;
    EXPECT_TRUE(record.write("good"));
    EXPECT_EQ(prefs.get_text(record.aside_key(1)), "bad");
    EXPECT_EQ(prefs.get_text("Rec"), "good");
}

// The base is the list both sides started from, and a record counts as changed by a side when it
// differs from its base copy. With a at 1 and b at 1 in the base, our a at 2 and their b at 3 are
// both kept. A record from the base that one side dropped and the other left alone goes away.
TEST(MergeById, PutsThisTabsChangesOntoTheStoredList)
{
    struct Rec {
        char id;
        int v;
        // Compares the id and the value, so the check on the merged list covers contents as well
        // as order.
        bool operator==(const Rec&) const = default;
    };
    using List = std::vector<Rec>;
    // When the stored list still equals the base, our order is kept. When both sides added, the
    // result follows their order and our new record comes last: a, c, then b.
    struct Case {
        const char* what;
        List base, ours, theirs, merged;
    } cases[] = {
        { "nobody else wrote: ours, in our order", { { 'a', 1 }, { 'b', 1 } }, { { 'b', 2 }, { 'c', 1 } },
            { { 'a', 1 }, { 'b', 1 } }, { { 'b', 2 }, { 'c', 1 } } },
        { "both added", { { 'a', 1 } }, { { 'a', 1 }, { 'b', 1 } }, { { 'a', 1 }, { 'c', 1 } },
            { { 'a', 1 }, { 'c', 1 }, { 'b', 1 } } },
        { "they changed one, we another", { { 'a', 1 }, { 'b', 1 } }, { { 'a', 2 }, { 'b', 1 } },
            { { 'a', 1 }, { 'b', 3 } }, { { 'a', 2 }, { 'b', 3 } } },
        { "we deleted one they keep", { { 'a', 1 }, { 'b', 1 } }, { { 'b', 1 } }, { { 'a', 1 }, { 'b', 1 } },
            { { 'b', 1 } } },
        { "they deleted one we did not touch", { { 'a', 1 }, { 'b', 1 } }, { { 'a', 1 }, { 'b', 2 } },
            { { 'b', 1 } }, { { 'b', 2 } } },
        { "a stale copy never takes back their change", { { 'a', 1 } }, { { 'a', 1 } }, { { 'a', 5 } },
            { { 'a', 5 } } },
    };
    for (const Case& k : cases)
        EXPECT_EQ(plat::MergeById(k.base, k.ours, k.theirs, [](const Rec& r) { return r.id; }), k.merged)
            << k.what;
}
