#include "Catalogues.h"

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
    std::size_t id = 0;
    for (const catalogues::Message& m : languages.front().messages) {
        if (catalogues::IsWebId(m.id))
            continue;
        ASSERT_EQ(msg::detail::English(id), m.text) << m.id;
        ++id;
    }
    EXPECT_EQ(id, msg::detail::Count());
    EXPECT_EQ(msg::detail::English(id), "");
}

} // namespace
