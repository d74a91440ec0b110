/*
 * Checks how credits in JSON become rich text and when the panel loads them. Two tests call the
 * static Format directly, which gives an empty string when nothing usable is found. The last one
 * puts the panel into a scene, where its first showing reads the resource and fills the label,
 * with the fallback text in place of an empty page.
 */
#include "shell/CreditsPanel.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

TEST(CreditsPanel, FormatsEntriesAndSkipsBrokenOnes)
{
    // The 7 is no object and {} has neither field; both are skipped without a gap, as the blank
    // line stands only between entries that are written.
    EXPECT_EQ(CreditsPanel::Format(R"({"entries":[{"title":"Pictures","text":"CC BY 3.0"},7,{},
        {"title":"Stat blocks","text":"OGL 1.0a"}]})"),
        "<color=#E8C872>Pictures</color>\nCC BY 3.0\n\n<color=#E8C872>Stat blocks</color>\nOGL 1.0a");
    for (const char* broken : { "", "[]", "{\"entries\":3}", "{nope" })
        EXPECT_EQ(CreditsPanel::Format(broken), "") << broken;
}

TEST(CreditsPanel, WrongTypedFieldsReadAsEmpty)
{
    struct Case {
        const char* json;
        const char* page;
    };
    // One usable field is enough to keep an entry, with the other left empty around its tag or
    // line break. With neither, the entry is dropped.
    const Case cases[] = {
        { R"({"entries":[{"title":7,"text":"CC BY 3.0"}]})", "<color=#E8C872></color>\nCC BY 3.0" },
        { R"({"entries":[{"title":"Pictures","text":["CC"]}]})", "<color=#E8C872>Pictures</color>\n" },
        { R"({"entries":[{"title":null,"text":{"a":1}},{"title":true}]})", "" },
        { R"({"entries":{"title":"Pictures"}})", "" },
        { R"({"entries":"Pictures"})", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreditsPanel::Format(c.json), c.page) << c.json;
}

TEST(CreditsPanel, FillsItsLabelWhenFirstShownAndFallsBackWithoutTheResource)
{
    // Present, absent, and present with nothing of the right type in it.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        { R"({"entries":[{"title":"Pictures","text":"Game Icons"}]})",
            "<color=#E8C872>Pictures</color>\nGame Icons" },
        { std::nullopt, CreditsPanel::fallback },
        { R"({"entries":[{"title":1,"text":2}]})", CreditsPanel::fallback },
    };
    for (const auto& [resource, page] : cases) {
        plat::testing::TestServices services;
        if (resource)
            services.resources.texts["credits"] = *resource;
        plat::Scene scene(services.services());
        auto& panel = scene.root().add_child("creditsPanel");
        auto& text = panel.add_child("creditsText").add<plat::Label>();
        panel.add<CreditsPanel>().text = &text;
        // Hidden before the start, so that starting the scene does not count as the first showing.
        panel.hide();
        scene.start();
        EXPECT_TRUE(services.resources.requested.empty()) << "nothing loads before the page opens";
        panel.show();
        EXPECT_EQ(text.text(), page);
    }
}
