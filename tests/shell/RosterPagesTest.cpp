/*
 * Checks that PanelCtrl pages forwards and backwards through the roster with wrap-around and keeps
 * the page markers in step. Pages builds a scene with a given number of pages, the first one shown
 * and its marker white, the others hidden and grey. Its two helpers turn visibility and tints back
 * into an index, so that one expected page number checks both.
 */
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

namespace {

const plat::Color kUnselected { 0.3f, 0.3f, 0.3f, 1 };

struct Pages {
    plat::testing::TestServices services;
    plat::Scene scene { services.services() };
    PanelCtrl* panel = nullptr;

    explicit Pages(int count)
    {
        panel = &scene.root().add_child("panelCtrl").add<PanelCtrl>();
        panel->unselectedRosterColor = kUnselected;
        for (int i = 0; i < count; ++i) {
            auto& page = scene.root().add_child("page" + std::to_string(i));
            if (i > 0)
                page.hide();
            // The two lists run in parallel: entry i of roster_pages_refs is the marker of page i,
            // so both must grow together.
            panel->roster_pages.push_back(&page);
            panel->roster_pages_refs.push_back(&scene.root().add_child("marker").add<plat::Image>(
                "circle", i == 0 ? plat::Color::white() : kUnselected));
        }
        scene.start();
        scene.run_frame();
    }

    // The shown page's index, or -1 when not exactly one page is shown.
    int shown_page() const
    {
        int shown = -1;
        for (size_t i = 0; i < panel->roster_pages.size(); ++i) {
            if (!panel->roster_pages[i]->is_shown())
                continue;
            if (shown != -1)
                return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }
    // The one white marker's index, or -1.
    int white_marker() const
    {
        int white = -1;
        for (size_t i = 0; i < panel->roster_pages_refs.size(); ++i) {
            const auto& tint = panel->roster_pages_refs[i]->tint();
            if (tint == plat::Color::white()) {
                if (white != -1)
                    return -1;
                white = static_cast<int>(i);
            } else if (!(tint == kUnselected)) {
                // A tint that is neither white nor the unselected colour gives -2, which no
                // expected page equals, so a wrongly coloured marker fails the case.
                return -2;
            }
        }
        return white;
    }
};

} // namespace

TEST(RosterPages, NextAndPreviousWrapAroundWithTheirMarkers)
{
    struct Case {
        int pages;
        const char* moves; // n next, p previous
        int page_after;
    } cases[] = {
        { 3, "n", 1 },
        { 3, "nn", 2 },
        { 3, "nnn", 0 },
        { 3, "p", 2 },
        { 3, "pp", 1 },
        { 3, "npnp", 0 },
        { 1, "n", 0 },
        { 1, "p", 0 },
    };
    // Moves start at page 0. With three pages "pp" goes 0, 2, 1 and "npnp" goes 0, 1, 0, 1, 0.
    // With a single page a move leads back to the same page, which must end up shown and white, so
    // the old page has to be dealt with before the new one.
    for (auto& c : cases) {
        Pages p(c.pages);
        for (const char* m = c.moves; *m; ++m)
            *m == 'n' ? p.panel->NextRoosterPage() : p.panel->PrevRoosterPage();
        EXPECT_EQ(p.shown_page(), c.page_after) << c.pages << " pages, " << c.moves;
        EXPECT_EQ(p.white_marker(), c.page_after) << c.pages << " pages, " << c.moves;
    }
}

TEST(RosterPages, NoPagesIsHarmless)
{
    // With empty lists there is no index to wrap to. The test passes when both calls return.
    Pages p(0);
    p.panel->NextRoosterPage();
    p.panel->PrevRoosterPage();
}
