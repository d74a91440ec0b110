// The options' language picker: the caption names the language in use, the
// choices are each language in its own words and the browser's, and a pick is
// stored (the browser's: nothing stored) before the app starts again in it.

#include "../scene/SceneHarness.h"
#include "SharedConstants.h"
#include "msg/Messages.h"
#include "platform/Label.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

struct LanguagePicker : ::testing::Test, SceneHarness {
    // Leaves the language panel open, where the tests begin. Anything the scene must find at its
    // start, such as the browser's language or a refusing storage, has to be set before this call.
    void launch()
    {
        services.prefs.set_int("TimesAppWasOpened", 3);
        make(content::ContentData {});
        scene->start();
        scene->run_frame();
        tap("optionsBt");
        tap("languageBt");
    }
    std::string caption(std::string_view name)
    {
        return el(std::string(name) + "_label").get<plat::Label>()->text();
    }
    // The language is shared by the whole process, and one test loads Portuguese.
    void TearDown() override { msg::UseEnglish(); }
};

} // namespace

TEST_F(LanguagePicker, OffersEachLanguageInItsOwnWordsAndTheBrowsersChoice)
{
    // It differs from the English in use, so a caption that mixed the two up would show.
    services.browser.browser_language = "es";
    launch();
    EXPECT_EQ(caption("languageBt"), "Language: English");
    EXPECT_TRUE(shown("languagePanel"));
    EXPECT_EQ(caption("languageBrowserBt"), "As the browser: Español");
    EXPECT_EQ(caption("language_en"), "English");
    EXPECT_EQ(caption("language_pt-BR"), "Português (Brasil)");
    EXPECT_EQ(caption("language_es"), "Español");
}

TEST_F(LanguagePicker, APickIsStoredAndStartsAgainTheBrowsersChoiceStoresNothing)
{
    launch();
    EXPECT_FALSE(services.prefs.has(shared::kLanguagePreference)) << "nothing picked, nothing stored";
    tap("language_pt-BR");
    EXPECT_EQ(services.prefs.get_text(shared::kLanguagePreference), "pt-BR");
    // The test browser only counts the reload, so the same scene stays and the next choice can be
    // tapped in it.
    EXPECT_EQ(services.browser.reloads, 1);
    tap("languageBrowserBt");
    // The browser's choice takes the stored tag away instead of storing one of its own.
    EXPECT_FALSE(services.prefs.has(shared::kLanguagePreference));
    EXPECT_EQ(services.browser.reloads, 2);
}

TEST_F(LanguagePicker, AStorageThatRefusesThePickSaysSoAndDoesNotStartAgain)
{
    services.prefs.refuse_texts = true;
    launch();
    tap("language_es");
    // Without a stored pick, a new start would not come up in the chosen language, so a message is
    // shown instead.
    EXPECT_EQ(services.browser.reloads, 0);
    EXPECT_EQ(scene->find_instance<PanelCtrl>()->notfBottomtext->text(), msg::options::language_not_saved());
}

TEST_F(LanguagePicker, TheCaptionNamesTheLanguageInUse)
{
    std::ifstream in(std::string(KC_RES_DIR) + "/i18n/pt-BR.json", std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string resource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(msg::LoadLanguage(resource));
    launch();
    EXPECT_EQ(caption("languageBt"), "Idioma: Português (Brasil)");
    EXPECT_EQ(caption("language_en"), "English") << "each language in its own words";
}
