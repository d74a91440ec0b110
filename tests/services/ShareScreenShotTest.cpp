// The screenshot share: one capture per press at the end of the frame, the PNG
// it writes, the texts it hands to the share sheet and what a failure leaves.

#include "services/ShareScreenShot.h"

#include "platform/Files.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

constexpr const char* kStore = "https://store.example/app";
constexpr const char* kSubject = "Check out this nice App for tabletop Rpg combat Management!";
// The link at the end is the store address that make() hands to the component, so this text must
// change together with kStore.
constexpr const char* kDefaultText
    = "Check out this nice app for tabletop Rpg combat Management! https://store.example/app";
constexpr const char* kAdventureText
    = "This is how my last adventure ended! Nice, right? https://store.example/app";

// The defaults are values that no valid PNG has, so a file that header_of turns down fails the
// checks on size, depth and colour.
struct PngHeader {
    std::uint32_t width { 0 };
    std::uint32_t height { 0 };
    int bit_depth { 0 };
    int colour_type { -1 };
};

// A file that cannot be opened gives an empty vector, which header_of then rejects by its size.
std::vector<std::uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// The signature and the IHDR chunk that every PNG starts with.
PngHeader header_of(const std::vector<std::uint8_t>& png)
{
    static const std::uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // 33 bytes are the 8 of the signature and the whole IHDR chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 of checksum. The size is tested first, so the reads at fixed places
    // stay in range.
    if (png.size() < 33 || !std::equal(std::begin(signature), std::end(signature), png.begin())
        || std::string(png.begin() + 12, png.begin() + 16) != "IHDR")
        return {};
    // PNG numbers have the high byte first: 00 00 04 38 is 4 * 256 + 56 = 1080. Each byte is
    // widened to unsigned before the shift, so a high top byte cannot run into the sign of an int.
    auto be32 = [&](size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16
            | std::uint32_t(png[at + 2]) << 8 | std::uint32_t(png[at + 3]);
    };
    // The chunk's data starts at byte 16: width at 16, height at 20, bit depth at 24 and colour
    // type at 25.
    return { be32(16), be32(20), png[24], png[25] };
}

// The scene is declared after the services and the other files, so it is destroyed before the
// objects it works with. The share pointer is only borrowed from the scene.
struct Share : ::testing::Test {
    plat::testing::TestServices services;
    std::unique_ptr<plat::Files> other_files;
    std::unique_ptr<plat::Scene> scene;
    ShareScreenShot* share = nullptr;

    void make(plat::Files* files = nullptr, std::string store = kStore)
    {
        plat::Services s = services.services();
        // Null keeps the test services' own files. Only the address is passed on, so a caller's
        // object must live as long as the scene.
        if (files)
            s.files = files;
        // A second call replaces the scene of SetUp and destroys its component, so share has to be
        // set again here.
        scene = std::make_unique<plat::Scene>(s);
        share = &scene->root().add_child("shareScreenShot").add<ShareScreenShot>(std::move(store));
        scene->start();
    }
    void SetUp() override { make(); }

    // One frame as the host runs it: the frame, then the end of the frame.
    void frame()
    {
        scene->run_frame();
        scene->end_of_frame();
    }
    std::string path() const
    {
        return plat::Files::join(services.files->cache_dir(), "KestravaGenerator.png");
    }
};

} // namespace

TEST_F(Share, TwoPressesInOneFrameGiveOneCaptureAndOneShareAtTheFramesEnd)
{
    share->Share();
    share->Share();
    // The capture is requested inside the press itself, and the second press adds none: the count
    // is 1 before any frame has run.
    EXPECT_EQ(services.screen.capture_requests, 1) << "asked for before the frame is drawn";
    scene->run_frame();
    EXPECT_TRUE(services.share.calls.empty()) << "nothing before the end of the frame";
    scene->end_of_frame();
    ASSERT_EQ(services.share.calls.size(), 1u);
    EXPECT_EQ(services.share.calls[0].path, path());
    EXPECT_EQ(services.share.calls[0].subject, kSubject);
    EXPECT_EQ(services.share.calls[0].text, kDefaultText);
    EXPECT_FALSE(scene->has_waiting_tasks());

    PngHeader h = header_of(read_file(path()));
    EXPECT_EQ(h.width, 1080u);
    EXPECT_EQ(h.height, 1920u);
    EXPECT_EQ(h.bit_depth, 8);
    EXPECT_EQ(h.colour_type, 2) << "RGB, no alpha";
}

TEST_F(Share, APressAfterTheShareStartsANewCaptureThatOverwritesTheFile)
{
    share->Share();
    frame();
    // The new size tells the two pictures apart: had the second press left the old file in place,
    // its header would not read 640 by 360.
    services.screen.width = 640;
    services.screen.height = 360;
    share->Share();
    frame();
    EXPECT_EQ(services.screen.capture_requests, 2);
    ASSERT_EQ(services.share.calls.size(), 2u);
    EXPECT_EQ(services.share.calls[1].path, path());
    PngHeader h = header_of(read_file(path()));
    EXPECT_EQ(h.width, 640u);
    EXPECT_EQ(h.height, 360u);
}

TEST_F(Share, TheAdventureTextReplacesTheDefaultForGood)
{
    // Calling it twice shows that it is no switch: the second call does not bring the default text
    // back. The two shares below show that one share does not use the text up either.
    share->ToogleDefaultTextAdd();
    share->ToogleDefaultTextAdd();
    for (int i = 0; i < 2; ++i) {
        share->Share();
        frame();
    }
    ASSERT_EQ(services.share.calls.size(), 2u);
    for (auto& call : services.share.calls) {
        EXPECT_EQ(call.text, kAdventureText);
        EXPECT_EQ(call.subject, kSubject);
    }
}

TEST_F(Share, WithoutAStorePageTheTextsEndWithoutALink)
{
    // SetUp has already made a component with a store address, and the address is given only at
    // construction, so the scene is made again. The blank before the link must go with it.
    make(nullptr, "");
    share->Share();
    frame();
    share->ToogleDefaultTextAdd();
    share->Share();
    frame();
    ASSERT_EQ(services.share.calls.size(), 2u);
    EXPECT_EQ(services.share.calls[0].text, "Check out this nice app for tabletop Rpg combat Management!");
    EXPECT_EQ(services.share.calls[1].text, "This is how my last adventure ended! Nice, right?");
}

TEST_F(Share, TheSceneMayNameTheFile)
{
    // The name is set after the scene has started, so it has to be read at the press or later, not
    // at the start.
    share->ScreenshotName = "board.png";
    share->Share();
    frame();
    ASSERT_EQ(services.share.calls.size(), 1u);
    EXPECT_EQ(services.share.calls[0].path, plat::Files::join(services.files->cache_dir(), "board.png"));
}

TEST_F(Share, AFailedCaptureSharesNothingAndTheNextPressTriesAgain)
{
    struct Case {
        const char* what;
        bool unwritable;
        int width;
    } cases[] = {
        { "file cannot be written", true, 1080 },
        { "screen cannot be read", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The services live through both cases, so the calls and the count of the case before are
        // reset by hand.
        services.share.calls.clear();
        services.screen.capture_requests = 0;
        // A width of 0 is what makes the test screen fail to give a picture.
        services.screen.width = c.width;
        other_files = std::make_unique<plat::Files>(services.temp_dir + "/missing/dir");
        make(c.unwritable ? other_files.get() : nullptr);
        // Cleared after make(), so the single line expected below can only come from the press and
        // its frame.
        services.log.lines.clear();
        share->Share();
        frame();
        EXPECT_TRUE(services.share.calls.empty());
        ASSERT_EQ(services.log.lines.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(services.log.lines[0].rfind("Share: ", 0), 0u);

        // This mends only the second case. In the first the directory still cannot be written, so
        // the second press asks for a capture but again shares nothing, hence 0 calls against 1.
        services.screen.width = 1080;
        share->Share();
        EXPECT_EQ(services.screen.capture_requests, 2) << "the busy flag was cleared";
        frame();
        EXPECT_EQ(services.share.calls.size(), c.unwritable ? 0u : 1u);
    }
}
