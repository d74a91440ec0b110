/*
 * Runs the catalogue functions on small JSON files written to a temporary directory. Load reads
 * the directory, with English first in its result, and adds each fault to a list of texts; Header,
 * Source, Resource and WebResource then turn the loaded languages into output, and Pseudo derives
 * a test language from English. Descriptions reads the monsters' file separately, and its messages
 * are handed to Load as an extra argument. Most checks compare exact texts or count the faults, so
 * an input must hold no fault beyond the one meant.
 */
#include "Catalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory of its own and removes it afterwards. The looping tests call
// SetUp() again for every case, which empties the same directory.
class Catalogues : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture running at the same time
        // in separate processes don't delete each other's files.
        m_dir = fs::temp_directory_path()
            / ("kc-catalogues-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run or the previous case of a loop left behind; a leftover file
        // would be loaded as one more language.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Load reads it. It creates no folders: a subfolder in the name must exist already.
    void write(const std::string& name, const std::string& text) { std::ofstream(m_dir / name) << text; }

    std::vector<std::string> errors()
    {
        std::vector<std::string> out;
        catalogues::Load(m_dir, &out);
        return out;
    }

    fs::path m_dir;
};

// One message for each feature: an argument, a plural, a text for the web page and a rich-text
// tag. The order counts, as tests pick messages by index and the source table numbers them by
// position.
const char* kEnglish = R"({
  "fight.round": "Round {round}",
  "fight.monsters": "{count, plural, one {# monster} other {# monsters}}",
  "web.loading": "Loading",
  "tutorial.page": "<color=#5E895B>Tap</color> a monster"
})";

TEST_F(Catalogues, AFaultInAnyLanguageIsNamed)
{
    struct Case {
        const char* file;
        const char* text;
        const char* said;
    };
    // Each row breaks one rule and keeps its other messages valid, because exactly one error is
    // expected. A file that isn't an object gives one error too, not one for each missing message.
    const Case cases[] = {
        { "pt-BR.json",
            R"({"fight.round": "Rodada {round}", "web.loading": "Carregando", "tutorial.page": "<color=#5E895B>Toque</color>"})",
            "pt-BR.json: \"fight.monsters\" is missing" },
        { "es.json",
            R"({"fight.round": "Ronda {ronda}", "fight.monsters": "{count, plural, one {# m} other {# m}}", "web.loading": "C", "tutorial.page": "<color=#5E895B>T</color>"})",
            "es.json: \"fight.round\" must use the arguments of English" },
        { "es.json",
            R"({"fight.round": "Ronda {round}", "fight.monsters": "{count, plural, one {# m} few {# m} other {# m}}", "web.loading": "C", "tutorial.page": "<color=#5E895B>T</color>"})",
            "es.json: \"fight.monsters\": 'few' is not a plural case of es" },
        { "es.json",
            R"({"fight.round": "Ronda {round", "fight.monsters": "{count, plural, one {# m} other {# m}}", "web.loading": "C", "tutorial.page": "<color=#5E895B>T</color>"})",
            "es.json: \"fight.round\": expected ',' or '}'" },
        { "es.json",
            R"({"fight.round": "Ronda {round}", "fight.monsters": "{count, plural, one {# m} other {# m}}", "web.loading": "C", "fight.extra": "x", "tutorial.page": "<color=#5E895B>T</color>"})",
            "es.json: \"fight.extra\" is not a message of English" },
        { "xx.json",
            R"({"fight.round": "{round}", "fight.monsters": "{count}", "web.loading": "C", "tutorial.page": "<color=#5E895B>T</color>"})",
            "xx.json: no plural rules are known for the language 'xx'" },
        { "es.json", "[1, 2]", "es.json: not a JSON object" },
        { "es.json",
            R"({"fight.round": "<b>Ronda {round}", "fight.monsters": "{count, plural, one {# m} other {# m}}", "web.loading": "C", "tutorial.page": "<color=#5E895B>T</color>"})",
            "es.json: \"fight.round\" must keep the rich-text tags of English" },
    };
    for (const Case& c : cases) {
        // Without this, the pt-BR.json of the first row would still be there for the es.json rows
        // and add its own error.
        SetUp();
        write("en.json", kEnglish);
        write(c.file, c.text);
        auto errs = errors();
        ASSERT_EQ(errs.size(), 1u) << c.text;
        // Tests for a prefix only, so an error may go on with more detail after the expected
        // words.
        EXPECT_EQ(errs[0].rfind(c.said, 0), 0u) << errs[0];
    }
}

TEST_F(Catalogues, IdsMustMakeFunctionNames)
{
    // In order: an id without a dot, a C++ keyword as the function name, a capital letter, a name
    // that would be both function and namespace, and a keyword as an argument, which becomes a
    // parameter name.
    for (const char* en : { R"({"round": "x"})", R"({"fight.new": "x"})", R"({"fight.Round": "x"})",
             R"({"fight.a": "x", "fight.a.b": "y"})", R"({"fight.a": "{class}"})" }) {
        SetUp();
        write("en.json", en);
        EXPECT_EQ(errors().size(), 1u) << en;
    }
}

TEST_F(Catalogues, TheOutputsCarryEveryMessage)
{
    write("en.json", kEnglish);
    write("pt-BR.json",
        R"({"fight.round": "Rodada {round}", "fight.monsters": "{count, plural, one {# monstro} many {# de monstros} other {# monstros}}", "web.loading": "Carregando", "tutorial.page": "<color=#5E895B>Toque</color> um monstro"})");
    std::vector<std::string> errs;
    auto langs = catalogues::Load(m_dir, &errs);
    ASSERT_TRUE(errs.empty()) << errs[0];
    ASSERT_EQ(langs.size(), 2u);
    std::string header = catalogues::Header(langs[0]);
    // The last part of the id becomes the function's name and the message's argument its
    // parameter.
    EXPECT_NE(header.find("std::string round(Arg round);"), std::string::npos) << header;
    EXPECT_NE(header.find("std::string monsters(Arg count);"), std::string::npos);
    EXPECT_EQ(header.find("loading"), std::string::npos) << "the page's texts stay out of the module";
    std::string resource = catalogues::Resource(langs[0], langs[1]);
    EXPECT_NE(resource.find("\"Rodada {round}\""), std::string::npos) << resource;
    // The page's resource holds just the web messages, with the "web." prefix cut from the key.
    EXPECT_EQ(catalogues::WebResource(langs[1]), "{\n\"loading\":\"Carregando\"\n}\n");
}

TEST_F(Catalogues, ThePseudoLanguageWrapsTextAndKeepsArguments)
{
    write("en.json", kEnglish);
    std::vector<std::string> errs;
    auto langs = catalogues::Load(m_dir, &errs);
    auto pseudo = catalogues::Pseudo(langs[0]);
    // Letters are accented and the text is padded with tildes, more for a longer text: two here,
    // four for the tutorial line. The argument and the colour tag stay untouched.
    EXPECT_EQ(pseudo.messages[0].text, "[!! Ròúñd {round} ~~ !!]");
    EXPECT_EQ(pseudo.messages[3].text, "[!! <color=#5E895B>Táp</color> á mòñstér ~~~~ !!]");
    // The plural message must still parse after the change, so its syntax was not accented along
    // with its words.
    auto again = msg::Parse(pseudo.messages[1].text);
    ASSERT_TRUE(again);
    std::vector<std::string> none;
    catalogues::Check(langs[0], pseudo, &none);
    // The text after << is evaluated only on failure, so none[0] is never read from an empty list.
    EXPECT_TRUE(none.empty()) << none[0];
}

TEST_F(Catalogues, TheMonstersDescriptionsAreMessagesByKey)
{
    // Beside the catalogues, not one of them.
    fs::create_directories(m_dir / "content");
    // The first text is full of characters that mean something in message syntax. Id 7 stands
    // before id 2 so that file order and key order differ.
    write("content/monsters.json", R"({"monsters": [
      {"id": 7, "name": "Imp", "desc": "Says 'hi' {loudly} and #1 ''twice''"},
      {"id": 2, "name": "Bat", "desc": "A bat."},
      {"id": 3, "name": "Rat"},
      {"id": 4, "name": "Cat", "desc": ""}
    ]})");
    std::vector<std::string> errs;
    auto descs = catalogues::Descriptions(m_dir / "content" / "monsters.json", &errs);
    ASSERT_TRUE(errs.empty()) << errs[0];
    ASSERT_EQ(descs.size(), 2u) << "no desc or an empty one: no message";
    EXPECT_EQ(descs[0].id, "content.desc.m7");
    EXPECT_EQ(descs[0].key, 7);
    auto back = msg::Parse(descs[0].text);
    ASSERT_TRUE(back);
    // A single node means that the quotes, braces and # were escaped into plain text; an unescaped
    // {loudly} would be read as an argument.
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].text, "Says 'hi' {loudly} and #1 ''twice''") << descs[0].text;

    write("en.json", kEnglish);
    // Leaves out only content.desc.m2. The plain {count} is no fault, although English has a
    // plural there.
    write("pt-BR.json",
        R"({"fight.round": "Rodada {round}", "fight.monsters": "{count}", "web.loading": "C", "tutorial.page": "<color=#5E895B>T</color>", "content.desc.m7": "Diz oi"})");
    // The languages are returned even though an error is reported, and the checks below use both
    // of them.
    auto langs = catalogues::Load(m_dir, &errs, descs);
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_EQ(errs[0].rfind("pt-BR.json: \"content.desc.m2\" is missing", 0), 0u) << errs[0];

    std::string header = catalogues::Header(langs[0]);
    EXPECT_NE(header.find("namespace msg::content::desc {\n// The message content.desc.m<key>, or \"\" when "
                          "there is none.\nstd::string of(int key);\n}"),
        std::string::npos)
        << header;
    EXPECT_EQ(header.find("m7"), std::string::npos) << "no function per description";
    // The second number is the message's position with the web text skipped: round 0, monsters 1,
    // page 2, then m7 at 3 and m2 at 4. The rows are sorted by key, so { 2, 4 } comes before { 7,
    // 3 }.
    std::string source = catalogues::Source(langs[0]);
    EXPECT_NE(source.find("    { 2, 4 },\n    { 7, 3 },\n"), std::string::npos)
        << "sorted by key: " << source;
    EXPECT_NE(catalogues::Resource(langs[0], langs[1]).find("\"Diz oi\""), std::string::npos);

    // In order: no object at the top, a negative id, an id that is text, and a description that is
    // a number.
    for (const char* broken : { "[1]", R"({"monsters": [{"id": -1, "desc": "x"}]})",
             R"({"monsters": [{"id": "a", "desc": "x"}]})", R"({"monsters": [{"id": 1, "desc": 2}]})" }) {
        write("content/monsters.json", broken);
        std::vector<std::string> faults;
        catalogues::Descriptions(m_dir / "content" / "monsters.json", &faults);
        EXPECT_EQ(faults.size(), 1u) << broken;
    }
    std::vector<std::string> twice;
    catalogues::Load(m_dir, &twice, { descs[1], descs[1] });
    // Searches and doesn't count, because the pt-BR.json still in the directory lacks m2 and adds
    // errors of its own.
    EXPECT_NE(std::find_if(twice.begin(), twice.end(),
                  [](const std::string& e) {
                      return e.find("\"content.desc.m2\" is given twice") != std::string::npos;
                  }),
        twice.end());
}

} // namespace
