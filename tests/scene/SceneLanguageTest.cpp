// The scene in another language: every caption, title, hint and option it
// builds comes from the catalogue, and the shipped Portuguese resource shows
// its words there.

#include "BuiltResources.h"
#include "SceneHarness.h"
#include "board/GallerySearchCtrl.h"
#include "platform/Dropdown.h"
#include "platform/Label.h"
#include "platform/Messages.h"
#include "platform/PropWriter.h"
#include "platform/TextField.h"
#include "prepared/CreatureFormCtrl.h"
#include "prepared/CreatureRecord.h"

#include "SharedConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

content::ContentData Content()
{
    content::ContentData c;
    c.monsters.push_back(TestMonster("Goblin"));
    c.monsters.push_back(TestMonster("Ghoul"));
    c.monsters.back().creature_type = "undead";
    c.monsters.push_back(TestMonster("Bog thing"));
    c.monsters.back().creature_type = "bogling"; // a type the rules do not name
    c.gallery_pages.push_back({ "Greenskins", { 0 } });
    c.gallery_pages.push_back({ "Night", { 1, 2 } });
    c.environments.push_back({ "Forest", "forest", {} });
    return c;
}

// A text the user reads off an element: its title, description, caption,
// placeholder or one of its options, with the element's name.
struct Shown {
    std::string element;
    std::string text;
};

std::vector<Shown> ShownTexts(const plat::Element& root)
{
    std::vector<Shown> out;
    std::function<void(const plat::Element&)> walk = [&](const plat::Element& e) {
        for (const std::string* t : { &e.title(), &e.description() })
            out.push_back({ e.name(), *t });
        if (auto* label = e.get<plat::Label>())
            out.push_back({ e.name(), label->text() });
        if (auto* dropdown = e.get<plat::Dropdown>())
            for (const std::string& option : dropdown->options())
                out.push_back({ e.name(), option });
        if (auto* field = e.get<plat::TextField>()) {
            // The placeholder as the page receives it.
            std::string props;
            plat::PropWriter w(props);
            field->write_props(w);
            std::string key = "\"placeholder\":\"";
            auto at = props.find(key);
            if (at != std::string::npos)
                out.push_back({ e.name(),
                    props.substr(at + key.size(), props.find('"', at + key.size()) - at - key.size()) });
        }
        for (const auto& child : e.children())
            walk(*child);
    };
    walk(root);
    return out;
}

bool HasLetter(const std::string& s)
{
    for (char ch : s)
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
            return true;
    return false;
}

struct SceneLanguage : ::testing::Test, SceneHarness {
    content::ContentData content = Content();

    void TearDown() override { msg::UseEnglish(); }
    // The scene built in the language of that tag, with the search's result
    // entries, which are built at its first search.
    void make_in(const char* tag)
    {
        std::string error;
        ASSERT_TRUE(msg::LoadLanguage(LanguageText(tag), &error)) << error;
        make(content);
        scene->find_instance<GallerySearchCtrl>()->Search("g");
    }
};

// Under the pseudo-language every text of the catalogue is bracketed: a text
// built into the scene without the catalogue stands out as plain English.
TEST_F(SceneLanguage, EveryTextTheSceneBuildsComesFromTheCatalogue)
{
    ASSERT_NO_FATAL_FAILURE(make_in("en-XA"));

    // What is not the scene's own words: the content's names, the dice, the
    // app's name and the form's options, which their controller words.
    std::set<std::string> others { "Combat Companion", "Goblin", "Ghoul", "Bog thing", "Bogling",
        "Greenskins", "Night", "Forest", "d4", "d6", "d8", "d10", "d12", "d20", "d100" };
    for (int k = 0; k < creatures::kClassCount; ++k)
        others.insert(CreatureFormCtrl::ClassOption(k));
    others.insert(CreatureFormCtrl::PictureOption("goblin-head"));
    // Each language is offered by its own name, whatever the language in use.
    for (const shared::Language& l : shared::kLanguages)
        others.insert(l.name);

    for (const Shown& s : ShownTexts(scene->root())) {
        if (!HasLetter(s.text) || others.count(s.text))
            continue;
        EXPECT_TRUE(s.text.starts_with("[!! "))
            << s.element << ": \"" << s.text << "\" is not from the catalogue";
    }
}

// The shipped Portuguese, through the lookups of conditions, damage types and
// creature types as much as through plain captions.
TEST_F(SceneLanguage, ThePortugueseResourceShowsPortuguese)
{
    ASSERT_NO_FATAL_FAILURE(make_in("pt-BR"));

    struct Case {
        const char* element;
        std::string (*read)(const plat::Element&);
        const char* want;
    };
    auto caption = [](const plat::Element& e) { return e.get<plat::Label>()->text(); };
    auto title = [](const plat::Element& e) { return e.title(); };
    auto type_option = [](const plat::Element& e) { return e.get<plat::Dropdown>()->options().at(2); };
    const Case cases[] = {
        { "nextRoundBt_label", caption, "Próxima rodada" },
        { "dicesPanelTitle", caption, "Bandeja de dados" },
        { "cell_1", title, "Monstro 1" },
        { "rosterMarker_1", title, "Página 2: Night" },
        { "conditionBt_poisoned_label", caption, "Envenenado" },
        { "conditionRoundsCaption_prone", caption, "Caído: duração" },
        { "padType_fire_label", caption, "Fogo" },
        { "padType_none_label", caption, "Sem tipo" },
        { "searchType", type_option, "Morto-vivo" },
        { "searchItem_0_cr", caption, "ND 0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(el(c.element)), c.want) << c.element;
}

} // namespace
