#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Random.h"
#include "platform/testing/TestServices.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

TEST(Files, JoinUsesExactlyOneSeparator)
{
    struct Case {
        const char *dir, *name, *joined;
    } cases[] = {
        { "/tmp", "a.png", "/tmp/a.png" },
        { "/tmp/", "a.png", "/tmp/a.png" },
        { "/tmp", "/a.png", "/tmp/a.png" },
        { "", "a.png", "a.png" },
    };
    for (auto& c : cases)
        EXPECT_EQ(plat::Files::join(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

TEST(Files, WriteReplacesAndReportsFailure)
{
    plat::testing::TestServices s;
    auto path = plat::Files::join(s.files->cache_dir(), "shot.png");
    ASSERT_TRUE(s.files->write_bytes(path, { 1, 2, 3 }));
    ASSERT_TRUE(s.files->write_bytes(path, { 9 }));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, (std::vector<char> { 9 }));
    EXPECT_FALSE(s.files->write_bytes(plat::Files::join(s.files->cache_dir(), "no/such/dir/x"), { 1 }));
}

TEST(Preferences, BrokenOrAbsentValuesReadAsTheDefault)
{
    plat::testing::MemoryPreferences p;
    EXPECT_EQ(p.get_int("TimesAppWasOpened", 0), 0);
    p.set_raw("TimesAppWasOpened", "lots");
    p.set_raw("PartyLevel", "4.5x");
    EXPECT_EQ(p.get_int("TimesAppWasOpened", 0), 0);
    EXPECT_EQ(p.get_float("PartyLevel", 1), 1);
    p.set_float("PartyLevel", 4.5f);
    EXPECT_EQ(p.get_float("PartyLevel", 1), 4.5f);
}

TEST(Random, RangesStayInsideTheirBounds)
{
    plat::MersenneRandom r(7);
    bool saw_low = false, saw_high = false;
    for (int i = 0; i < 2000; ++i) {
        int d = r.range(1, 21);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 20);
        saw_low |= d == 1;
        saw_high |= d == 20;
        float f = r.range(0.0f, 1.5f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(saw_low && saw_high);
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range answers its low end";
    EXPECT_EQ(r.range(2.0f, 1.0f), 2.0f);
}

TEST(Png, EncodesRgbAndRejectsInconsistentPictures)
{
    plat::RgbImage img { 3, 2, std::vector<std::uint8_t>(3 * 2 * 3, 200) };
    auto png = plat::encode_png(img);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png[1], 'P');
    // IHDR: width, height, bit depth 8, colour type 2 (RGB, no alpha).
    EXPECT_EQ(png[19], 3);
    EXPECT_EQ(png[23], 2);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    img.pixels.pop_back();
    EXPECT_TRUE(plat::encode_png(img).empty());
}
