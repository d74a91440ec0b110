#include "shell/CreditsPanel.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

TEST(CreditsPanel, FormatsEntriesAndSkipsBrokenOnes)
{
    EXPECT_EQ(CreditsPanel::Format(R"({"entries":[{"title":"Pictures","text":"CC BY 3.0"},7,{},
        {"title":"Stat blocks","text":"OGL 1.0a"}]})"),
        "<color=#E8C872>Pictures</color>\nCC BY 3.0\n\n<color=#E8C872>Stat blocks</color>\nOGL 1.0a");
    for (const char* broken : { "", "[]", "{\"entries\":3}", "{nope" })
        EXPECT_EQ(CreditsPanel::Format(broken), "") << broken;
}

TEST(CreditsPanel, FillsItsLabelWhenFirstShownAndFallsBackWithoutTheResource)
{
    for (bool present : { true, false }) {
        plat::testing::TestServices services;
        if (present)
            services.resources.texts["credits"] = R"({"entries":[{"title":"Pictures","text":"Game Icons"}]})";
        plat::Scene scene(services.services());
        auto& panel = scene.root().add_child("creditsPanel");
        auto& text = panel.add_child("creditsText").add<plat::Label>();
        panel.add<CreditsPanel>().text = &text;
        panel.hide();
        scene.start();
        EXPECT_TRUE(services.resources.requested.empty()) << "nothing loads before the page opens";
        panel.show();
        EXPECT_EQ(
            text.text(), present ? "<color=#E8C872>Pictures</color>\nGame Icons" : CreditsPanel::fallback);
    }
}
