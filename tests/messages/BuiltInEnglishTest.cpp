#include "Catalogues.h"

#include "msg/Messages.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

namespace {

// The English the app carries is packed into one text and the ends of its
// messages; read back, each is the catalogue's own, the escaped ones (quotes,
// new lines) and the last included, and nothing lies past the last.
TEST(BuiltInEnglish, EachMessageReadsBackAsTheCatalogueHasIt)
{
    std::vector<std::string> errors;
    auto descriptions = catalogues::Descriptions(KC_MONSTERS_JSON, &errors);
    auto languages = catalogues::Load(KC_I18N_DIR, &errors, descriptions);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_FALSE(languages.empty());
    const catalogues::Language& english = languages.front();
    std::size_t id = 0;
    for (const catalogues::Message& m : english.messages) {
        if (catalogues::IsWebId(m.id))
            continue;
        // The held-back ones (the descriptions) stand in the module without their text.
        ASSERT_EQ(msg::detail::English(id), id < msg::detail::HeldBackFirst() ? m.text : "") << m.id;
        ++id;
    }
    EXPECT_EQ(id, msg::detail::Count());
    EXPECT_EQ(msg::detail::English(id), "");
    EXPECT_EQ(msg::detail::HeldBackFirst(), catalogues::HeldBackFirst(english));
    EXPECT_LT(msg::detail::HeldBackFirst(), msg::detail::Count()) << "the descriptions are held back";
}

// The held-back English, read from its resource, is each description as the
// catalogue has it; a resource of another build, or no such resource, is
// refused and leaves every description reading "".
TEST(BuiltInEnglish, TheHeldBackMessagesReadBackFromTheirResource)
{
    std::vector<std::string> errors;
    auto descriptions = catalogues::Descriptions(KC_MONSTERS_JSON, &errors);
    auto languages = catalogues::Load(KC_I18N_DIR, &errors, descriptions);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::string resource = catalogues::HeldBackResource(languages.front());
    std::string other_build = resource;
    other_build.replace(2, 1, other_build[2] == '0' ? "1" : "0");
    const std::string refused[]
        = { "", "{}", "[]", other_build, resource.substr(0, resource.rfind(',')) + "]" };
    for (const std::string& text : refused) {
        std::string error;
        EXPECT_FALSE(msg::LoadHeldBackEnglish(text, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(msg::content::desc::of(0), "");
    }
    ASSERT_TRUE(msg::LoadHeldBackEnglish(resource));
    for (const catalogues::Message& m : descriptions) // each one text, as monsters.json has it
        EXPECT_EQ(msg::content::desc::of(m.key), m.nodes.at(0).text) << m.id;
    msg::UseEnglish();
    EXPECT_EQ(msg::content::desc::of(descriptions.front().key), "") << "the built-in English again";
}

} // namespace
