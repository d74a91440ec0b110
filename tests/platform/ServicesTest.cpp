/*
 * Checks the platform services one by one: joining paths and writing files, reading preferences
 * with defaults, random ranges, and the PNG encoder. Files and preferences run on the test
 * services, and the random source has a fixed seed, so its draws repeat. The encoder is checked at
 * two levels: selected header bytes directly, and whole pictures by decoding them with stb_image
 * and comparing the pixels.
 */
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Random.h"
#include "platform/testing/TestServices.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

// The reference decoder that checks what the encoder writes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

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
    // The second write is shorter on purpose: bytes left over from the first would show up in the
    // read below.
    ASSERT_TRUE(s.files->write_bytes(path, { 9 }));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, (std::vector<char> { 9 }));
    // Missing directories are not created; the write reports failure.
    EXPECT_FALSE(s.files->write_bytes(plat::Files::join(s.files->cache_dir(), "no/such/dir/x"), { 1 }));
}

TEST(Preferences, BrokenOrAbsentValuesReadAsTheDefault)
{
    plat::testing::MemoryPreferences p;
    EXPECT_EQ(p.get_int("TimesAppWasOpened", 0), 0);
    p.set_raw("TimesAppWasOpened", "lots");
    // A number followed by other characters counts as broken as a whole, so "4.5x" reads as the
    // default 1 and not as 4.5.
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
        // The integer range excludes its upper end, so 1 to 21 gives the faces of a twenty-sided
        // die. The float range may reach both ends.
        int d = r.range(1, 21);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 20);
        saw_low |= d == 1;
        saw_high |= d == 20;
        float f = r.range(0.0f, 1.5f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.5f);
    }
    // Seeing both 1 and 20 shows that the range isn't cut short at either end, which the bounds
    // checks alone would miss.
    EXPECT_TRUE(saw_low && saw_high);
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range answers its low end";
    EXPECT_EQ(r.range(2.0f, 1.0f), 2.0f);
}

TEST(Png, EncodesRgbAndRejectsInconsistentPictures)
{
    plat::RgbImage img { 3, 2, std::vector<std::uint8_t>(3 * 2 * 3, 200) };
    auto png = plat::encode_png(img);
    ASSERT_GT(png.size(), 24u);
    // The file starts with an 8-byte signature, then the chunk's 4-byte length and 4-byte type.
    // Width therefore takes bytes 16 to 19 and height 20 to 23, high byte first, so small sizes
    // show in bytes 19 and 23.
    EXPECT_EQ(png[1], 'P');
    // IHDR: width, height, bit depth 8, colour type 2 (RGB, no alpha).
    EXPECT_EQ(png[19], 3);
    EXPECT_EQ(png[23], 2);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    // A picture of 3 by 2 needs 18 bytes. With 17 the encoder answers an empty result.
    img.pixels.pop_back();
    EXPECT_TRUE(plat::encode_png(img).empty());
}

// Every picture decodes to exactly its pixels, whichever way the encoder
// codes its bytes: runs longer than one match, repeated pixels, ramps, noise.
TEST(Png, DecodesToTheSamePixels)
{
    // Fills the rows from the top, three bytes to a pixel. In a picture 300 wide, channel 1 of the
    // pixel at x 2, y 1 lands at (300 + 2) * 3 + 1 = 907. Values are cut to a byte, so the ramp
    // starts over at x 256.
    auto picture = [](int w, int h, auto&& fill) {
        plat::RgbImage img { w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 3)) };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    img.pixels[static_cast<size_t>((y * w + x) * 3 + c)]
                        = static_cast<std::uint8_t>(fill(x, y, c));
        return img;
    };
    std::uint32_t seed = 7;
    // The seed is captured by reference and moves on with each call. Unsigned arithmetic wraps by
    // definition, so the noise is the same on every platform.
    auto noise = [&seed](int, int, int) { return (seed = seed * 1103515245u + 12345u) >> 16; };
    struct Case {
        const char* name;
        plat::RgbImage image;
    };
    // A DEFLATE match covers at most 258 bytes, while a row of 700 pixels takes 2100, so the flat
    // picture needs many matches for one row.
    const Case cases[] = {
        { "one pixel", picture(1, 1, [](int, int, int c) { return 40 * c; }) },
        { "flat, rows longer than a match",
            picture(700, 3, [](int, int, int c) { return c == 0 ? 21 : 200; }) },
        { "a horizontal ramp", picture(300, 4, [](int x, int, int) { return x; }) },
        { "stripes of two pixels",
            picture(64, 5, [](int x, int y, int c) { return (x / 2 + y) % 2 ? 255 : 10 * c; }) },
        { "noise", picture(97, 31, noise) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto png = plat::encode_png(c.image);
        int w = 0;
        int h = 0;
        int channels = 0;
        // Asking for 3 channels fixes the layout of the decoded bytes, while the channels variable
        // still reports what the file itself holds. The buffer belongs to the caller and goes back
        // through stbi_image_free.
        stbi_uc* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 3);
        ASSERT_NE(back, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, c.image.width);
        EXPECT_EQ(h, c.image.height);
        EXPECT_EQ(channels, 3);
        EXPECT_EQ(std::memcmp(back, c.image.pixels.data(), c.image.pixels.size()), 0);
        stbi_image_free(back);
    }
}
