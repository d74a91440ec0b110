#pragma once

// The language catalogues of content/i18n/: one JSON file per language, each
// an object of message id to message. English (en.json) names the messages;
// every other language must give each of them, with the same arguments and
// the plural cases its language has.

#include "platform/MessageFormat.h"

#include <filesystem>
#include <string>
#include <vector>

namespace catalogues {

struct Message {
    std::string id;
    std::string text;
    msg::Nodes nodes;
    // Did not parse (already told): counted as given, checked no further.
    bool broken { false };
    // 0 or more: reached through its namespace's of(key) rather than a
    // function of its own (the monsters' descriptions, by monster id).
    int key { -1 };
};

struct Language {
    std::string tag;
    std::vector<Message> messages; // in English's order
};

// The ids whose first part is "web" are the page's own texts, drawn by the
// host script rather than the module.
bool IsWebId(const std::string& id);

// Reads and checks every catalogue of the folder; English comes first, with
// more_english after its own messages (the descriptions below).
// Every fault found is added to *errors, one line each, naming the file.
std::vector<Language> Load(const std::filesystem::path& dir, std::vector<std::string>* errors,
    const std::vector<Message>& more_english = {});

// The English of the monsters' descriptions, kept with the rest of each
// monster in content/monsters.json: "content.desc.m<id>" for every monster
// with a desc, keyed by its id (msg::content::desc::of(id)).
std::vector<Message> Descriptions(const std::filesystem::path& monsters, std::vector<std::string>* errors);

// Checks one language against English (exposed for the tests).
void Check(const Language& english, const Language& other, std::vector<std::string>* errors);

// The pseudo-language of the tests: every text bracketed, accented and
// lengthened, its arguments and cases untouched.
Language Pseudo(const Language& english);

// The module's side: the header of one function per message, the source with
// the English texts, and a language's resource (its texts in English's order).
std::string Header(const Language& english);
std::string Source(const Language& english);
std::string Resource(const Language& english, const Language& language);
// The keyed messages (the monsters' descriptions) stand last among the
// module's; their English is held back from the module, whose first file the
// start waits for, and goes out as a resource read at the first frame:
// [fingerprint, text, ...] in message order. The id of the first of them
// (the module's count when there are none), and that resource ("" then).
std::size_t HeldBackFirst(const Language& english);
std::string HeldBackResource(const Language& english);
// The page's side: an object of the "web" texts of a language.
std::string WebResource(const Language& language);

} // namespace catalogues
