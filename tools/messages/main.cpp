// Checks the language catalogues and writes what the app takes of them: the
// module's message functions with the English texts built in, one resource
// per other language (and the tests' pseudo-language), and the page's texts.
// Usage: message_catalogues <content/i18n> <out-gen-dir> <out-res-dir> [content/monsters.json]
// (the monsters' descriptions, whose English stays with the monsters).
// Any fault in any catalogue fails the build, naming the file and message.
#include "Catalogues.h"

#include "../Files.h"

#include <cstdio>

namespace {

// Unchanged output keeps its time, so nothing rebuilds for nothing.
bool Write(const std::filesystem::path& path, const std::string& text)
{
    return tools::write_if_changed(path, text);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(
            stderr, "usage: message_catalogues <catalogue dir> <gen dir> <res dir> [monsters.json]\n");
        return 2;
    }
    std::vector<std::string> errors;
    std::vector<catalogues::Message> descriptions;
    if (argc == 5)
        descriptions = catalogues::Descriptions(argv[4], &errors);
    auto langs = catalogues::Load(argv[1], &errors, descriptions);
    for (const auto& e : errors)
        std::fprintf(stderr, "message catalogues: %s\n", e.c_str());
    if (!errors.empty() || langs.empty())
        return 1;
    langs.push_back(catalogues::Pseudo(langs.front()));
    std::filesystem::path gen(argv[2]), res(argv[3]);
    bool ok = Write(gen / "msg" / "Messages.h", catalogues::Header(langs.front()))
        && Write(gen / "msg" / "Messages.cpp", catalogues::Source(langs.front()));
    if (std::string held = catalogues::HeldBackResource(langs.front()); !held.empty())
        ok = ok && Write(res / "text" / "descriptions.json", held);
    for (const auto& lang : langs) {
        if (lang.tag != "en")
            ok = ok && Write(res / "i18n" / (lang.tag + ".json"), catalogues::Resource(langs.front(), lang));
        ok = ok && Write(res / "i18n" / ("web." + lang.tag + ".json"), catalogues::WebResource(lang));
    }
    if (!ok) {
        std::fprintf(stderr, "message catalogues: could not write the outputs\n");
        return 1;
    }
    std::printf("message catalogues: %zu messages in %zu languages\n", langs.front().messages.size(),
        langs.size() - 1);
    return 0;
}
