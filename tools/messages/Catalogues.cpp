/*
 * Reads the message catalogues, checks them against English and generates the C++ and JSON that
 * carry them. Load gives English first, with extra messages such as those from Descriptions
 * appended, then the other languages. A module message has no stored number: its number is its
 * position among the English messages that are not the page's, so Source, Resource and
 * HeldBackResource must all be given the same list in the same order. Fingerprint goes into each
 * of these outputs and changes when the ids or their order do. The page's messages, told apart by
 * IsWebId, take no number and leave through WebResource.
 */
#include "Catalogues.h"

#include "../Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace catalogues {

namespace {

using msg::Node;
using msg::Nodes;

// The plural cases each language has (the CLDR categories of whole numbers).
const std::map<std::string, std::set<std::string>> kPluralCases = {
    { "en", { "one", "other" } },
    { "pt", { "one", "many", "other" } },
    { "es", { "one", "many", "other" } },
};

// Id parts become namespaces and functions, and arguments become parameters, so none may be a C++
// word. The names at the end are used by the generated code itself: an id such as std.x would open
// msg::std, and std::string inside it would no longer be found.
const std::set<std::string> kKeywords = { "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand",
    "bitor", "bool", "break", "case", "catch", "char", "class", "compl", "concept", "const", "consteval",
    "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq", "detail", "msg", "std", "Arg", "List", "Number", "Language" };

// Two dots in a row leave an empty part, which IsName then turns down.
std::vector<std::string> Split(const std::string& id)
{
    std::vector<std::string> parts;
    std::stringstream in(id);
    std::string part;
    while (std::getline(in, part, '.'))
        parts.push_back(part);
    return parts;
}

// The ranges are spelled out rather than asked of the locale, so accented letters fail. The first
// character must be a letter, which rules out names like 2nd or _x.
bool IsName(const std::string& s)
{
    if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z'))
        return false;
    return std::all_of(s.begin(), s.end(),
        [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// The arguments in the order they first appear.
void Arguments(const Nodes& nodes, std::vector<std::string>& names)
{
    // Plain text and the Hash kind name no argument. For other nodes the node's own name comes
    // before those inside its cases. Header and Source both take their parameter order from here,
    // so declaration and definition agree.
    for (const Node& n : nodes) {
        if (n.kind == Node::Kind::Text || n.kind == Node::Kind::Hash)
            continue;
        if (std::find(names.begin(), names.end(), n.text) == names.end())
            names.push_back(n.text);
        for (const auto& c : n.cases)
            Arguments(c.second, names);
    }
}

std::vector<std::string> Arguments(const Nodes& nodes)
{
    std::vector<std::string> names;
    Arguments(nodes, names);
    return names;
}

void PluralCases(const Nodes& nodes, std::set<std::string>& keys)
{
    for (const Node& n : nodes) {
        for (const auto& c : n.cases) {
            // Exact cases such as =0 are valid in every language and are not collected. Cases of
            // other node kinds add no key, but the walk still goes into them to find plurals
            // nested there.
            if (n.kind == Node::Kind::Plural && c.first[0] != '=')
                keys.insert(c.first);
            PluralCases(c.second, keys);
        }
    }
}

// The rich-text tags of a message, sorted: a translation moves them, never drops one.
std::vector<std::string> Tags(const std::string& text)
{
    std::vector<std::string> tags;
    // A < counts as a tag only when a letter or a slash follows, so "a < b" is plain text.
    // "<b>x</b>" gives </b> and <b>, in that sorted order. A < with no > after it ends the search.
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        std::size_t end = text.find('>', at);
        if (end == std::string::npos)
            break;
        std::string tag = text.substr(at, end - at + 1);
        if (tag.size() > 2 && (tag[1] == '/' || std::isalpha(static_cast<unsigned char>(tag[1]))))
            tags.push_back(tag);
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

// pt-BR gives pt; a tag without a hyphen comes back whole, because substr then takes everything.
std::string Base(const std::string& tag)
{
    return tag.substr(0, tag.find('-'));
}

// Gives nothing only when the file as a whole is unusable. A single bad message is reported and
// the rest are still read, so one run lists as many mistakes as it can.
std::optional<Language> Read(const std::filesystem::path& file, std::vector<std::string>* errors)
{
    std::string name = file.filename().string();
    // The ordered JSON type keeps the messages as the file has them, and for English that order
    // decides their numbers. A file that cannot be read counts as empty text, which does not parse
    // and ends in the same error; parsing is told not to throw.
    auto json = nlohmann::ordered_json::parse(tools::file_text(file).value_or(""), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        errors->push_back(name + ": not a JSON object of message id to message");
        return std::nullopt;
    }
    Language lang { file.stem().string(), {} };
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_string()) {
            errors->push_back(name + ": \"" + it.key() + "\": the message must be a text");
            continue;
        }
        std::string why;
        auto nodes = msg::Parse(it.value().get<std::string>(), &why);
        if (!nodes) {
            errors->push_back(name + ": \"" + it.key() + "\": " + why);
            // A message that does not parse stays in the list, marked broken, so Check does not
            // report it a second time as missing.
            lang.messages.push_back({ it.key(), it.value().get<std::string>(), {}, true });
            continue;
        }
        lang.messages.push_back({ it.key(), it.value().get<std::string>(), std::move(*nodes) });
    }
    return lang;
}

// Makes sure every English id and argument can become a C++ name, before Header and Source build
// code from them. A refused id goes into neither set, so it causes no follow-up error below.
void CheckIds(const Language& english, std::vector<std::string>* errors)
{
    std::set<std::string> functions, spaces;
    for (const Message& m : english.messages) {
        auto parts = Split(m.id);
        bool ok = parts.size() >= 2 && std::all_of(parts.begin(), parts.end(), [](const std::string& p) {
            return IsName(p) && !kKeywords.count(p);
        });
        if (!ok) {
            errors->push_back("en.json: \"" + m.id
                + "\": an id is two or more dotted parts of lower-case letters, digits and _, none a C++ word");
            continue;
        }
        std::string space;
        // Every beginning of the id is a namespace: menu.file.open adds menu and menu.file.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            space += (i ? "." : "") + parts[i];
            spaces.insert(space);
        }
        functions.insert(m.id);
        for (const std::string& a : Arguments(m.nodes))
            if (kKeywords.count(a) || !IsName(a))
                errors->push_back(
                    "en.json: \"" + m.id + "\": the argument '" + a + "' needs a lower-case name");
    }
    // With both a.b and a.b.c, msg::a::b would have to be a function and a namespace at once. This
    // waits until all ids are gathered, so the order in the file does not matter.
    for (const std::string& f : functions)
        if (spaces.count(f))
            errors->push_back("en.json: \"" + f + "\" is both a message and the start of other ids");
}

std::string CppString(std::string_view s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            // Three octal digits are the most such an escape can take, so a digit following in the
            // text is not drawn into it: byte 1 before "5" becomes \0015. Bytes of UTF-8 letters
            // are above this range and pass unchanged.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Bytes that are not valid UTF-8 are replaced, where a plain dump would throw.
std::string JsonString(std::string_view s)
{
    return nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A running 64-bit hash over the ids in order, wrapping on overflow. Texts are not part of it, so
// rewording a message keeps the fingerprint, while adding, renaming or moving an id changes it.
// The line break after each id keeps "ab","c" apart from "a","bc".
std::string Fingerprint(const Language& english)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const Message& m : english.messages) {
        if (IsWebId(m.id))
            continue;
        for (char c : m.id + "\n") {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Accented letters that still read as the English word.
std::string Accent(char c)
{
    static const std::map<char, std::string> map = { { 'a', "á" }, { 'e', "é" }, { 'i', "í" }, { 'o', "ò" },
        { 'u', "ú" }, { 'n', "ñ" }, { 'c', "ç" }, { 'y', "ý" }, { 'A', "Á" }, { 'E', "É" }, { 'I', "Í" },
        { 'O', "Ó" }, { 'U', "Ú" }, { 'N', "Ñ" }, { 'C', "Ç" }, { 'Y', "Ý" } };
    // A character without an entry comes back as its single byte, so text that is already UTF-8
    // survives being passed through byte by byte.
    auto it = map.find(c);
    return it == map.end() ? std::string(1, c) : it->second;
}

// Changes the nodes in place and adds to letters without resetting it; the count takes in the text
// of every case but not argument names.
void PseudoNodes(Nodes& nodes, std::size_t& letters)
{
    for (Node& n : nodes) {
        if (n.kind == Node::Kind::Text) {
            std::string out;
            bool in_tag = false;
            for (char c : n.text) {
                // The rich-text tags (<color=#5E895B>, </b>, <br>) stay as they are.
                in_tag = c == '<' ? true : in_tag;
                out += in_tag ? std::string(1, c) : Accent(c);
                if (!in_tag && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                    ++letters;
                // The flag is raised before < is copied and lowered only after >, so both brackets
                // count as part of the tag.
                in_tag = c == '>' ? false : in_tag;
            }
            n.text = out;
        }
        for (auto& c : n.cases)
            PseudoNodes(c.second, letters);
    }
}

} // namespace

bool IsWebId(const std::string& id)
{
    // Searching backwards from position 0 can only match at the very start, so this is a plain
    // prefix test.
    return id.rfind("web.", 0) == 0;
}

// Compares a language with English message by message. Load also passes English as both sides:
// arguments and tags then match by themselves, and what remains is the check of English's own
// plural cases.
void Check(const Language& english, const Language& other, std::vector<std::string>* errors)
{
    std::string file = other.tag + ".json";
    auto cases = kPluralCases.find(Base(other.tag));
    if (cases == kPluralCases.end()) {
        errors->push_back(file + ": no plural rules are known for the language '" + other.tag + "'");
        return;
    }
    // Each English id strikes its entry from this map, so what is left at the end is unknown to
    // English. The pointers lead into the other language's list, which does not change meanwhile.
    std::map<std::string, const Message*> given;
    for (const Message& m : other.messages)
        given[m.id] = &m;
    for (const Message& e : english.messages) {
        auto it = given.find(e.id);
        if (it == given.end()) {
            errors->push_back(file + ": \"" + e.id + "\" is missing (English: " + e.text + ")");
            continue;
        }
        const Message& m = *it->second;
        // Read has already reported the broken text, and without nodes there is nothing to
        // compare. The entry is still struck out, or it would be reported again as unknown.
        if (m.broken || e.broken) {
            given.erase(it);
            continue;
        }
        auto want = Arguments(e.nodes), got = Arguments(m.nodes);
        // Word order differs between languages, so only the set of names has to match, not their
        // order.
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        if (want != got)
            errors->push_back(file + ": \"" + e.id + "\" must use the arguments of English: " + e.text);
        if (Tags(e.text) != Tags(m.text))
            errors->push_back(file + ": \"" + e.id + "\" must keep the rich-text tags of English: " + e.text);
        std::set<std::string> keys;
        PluralCases(m.nodes, keys);
        // Only cases the language does not have are reported, such as "many" in English; a case
        // that was left out is not.
        for (const std::string& k : keys)
            if (!cases->second.count(k))
                errors->push_back(
                    file + ": \"" + e.id + "\": '" + k + "' is not a plural case of " + other.tag);
        given.erase(it);
    }
    for (const auto& [id, m] : given)
        errors->push_back(file + ": \"" + id + "\" is not a message of English");
}

std::vector<Language> Load(const std::filesystem::path& dir, std::vector<std::string>* errors,
    const std::vector<Message>& more_english)
{
    std::vector<Language> langs;
    auto english = Read(dir / "en.json", errors);
    if (!english) {
        errors->push_back("en.json: the English catalogue is missing or broken");
        return langs;
    }
    std::set<std::string> ids;
    for (const Message& m : english->messages)
        ids.insert(m.id);
    // These go behind the messages of en.json. Keyed messages added this way form the end of the
    // list, which is where HeldBackFirst looks for them.
    for (const Message& m : more_english) {
        if (ids.insert(m.id).second)
            english->messages.push_back(m);
        else
            errors->push_back("en.json: \"" + m.id + "\" is given twice");
    }
    CheckIds(*english, errors);
    Check(*english, *english, errors);
    // English must be first: the loop below checks each other language against langs.front().
    langs.push_back(std::move(*english));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".json" && entry.path().stem() != "en")
            files.push_back(entry.path());
    // A directory is listed in no particular order; sorting gives the same languages in the same
    // order on every run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        if (auto lang = Read(f, errors)) {
            Check(langs.front(), *lang, errors);
            langs.push_back(std::move(*lang));
        }
    }
    return langs;
}

// Makes one keyed message of each monster's own description, ready to be passed to Load as
// more_english. A monster without a description is skipped silently; one with an unusable id or
// text is reported.
std::vector<Message> Descriptions(const std::filesystem::path& monsters, std::vector<std::string>* errors)
{
    std::string name = monsters.filename().string();
    std::optional<std::string> text = tools::file_text(monsters);
    auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    std::vector<Message> out;
    if (!text || json.is_discarded() || !json.is_object() || !json.contains("monsters")
        || !json["monsters"].is_array()) {
        errors->push_back(name + ": not an object with a list of monsters");
        return out;
    }
    for (const auto& m : json["monsters"]) {
        if (!m.is_object() || !m.contains("desc"))
            continue;
        // A missing id is read as null, which then fails the number test below. Negative and
        // fractional numbers fail it too, and the upper limit keeps the value within an int.
        const auto& id = m.contains("id") ? m["id"] : nlohmann::json();
        const auto& desc = m["desc"];
        if (!id.is_number_unsigned() || id.get<unsigned long long>() > 1000000u || !desc.is_string()) {
            errors->push_back(name + ": a description needs the monster's id (a whole number) and a text: "
                + m.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            continue;
        }
        if (desc.get<std::string>().empty())
            continue; // the monster keeps the app's default text
        int key = id.get<int>();
        // Written as a message, so that an apostrophe or a brace shows as it is.
        Nodes nodes { Node { Node::Kind::Text, desc.get<std::string>(), {} } };
        // Monster 42 becomes content.desc.m42; the letter is needed because CheckIds refuses a
        // part that starts with a digit. Setting the key leads Header and Source to reach it
        // through of(42) instead of a function of its own.
        out.push_back({ "content.desc.m" + std::to_string(key), msg::Write(nodes), nodes, false, key });
    }
    return out;
}

Language Pseudo(const Language& english)
{
    Language out { "en-XA", {} };
    for (const Message& m : english.messages) {
        Message p = m;
        std::size_t letters = 0;
        PseudoNodes(p.nodes, letters);
        // Translations run up to a third longer: so does every pseudo text.
        std::string pad = letters > 3 ? " " + std::string((letters + 2) / 3, '~') : "";
        // The brackets go in after PseudoNodes has run, so they are neither accented nor counted.
        // The text is then written anew from the nodes, which keeps the two in step.
        p.nodes.insert(p.nodes.begin(), Node { Node::Kind::Text, "[!! ", {} });
        p.nodes.push_back(Node { Node::Kind::Text, pad + " !!]", {} });
        p.text = msg::Write(p.nodes);
        out.messages.push_back(std::move(p));
    }
    return out;
}

// Declares one function per message, and one of() for each namespace with keyed messages. A
// namespace is closed when the next message belongs to another; if its messages are scattered it
// is simply opened again, which C++ allows.
std::string Header(const Language& english)
{
    std::string out
        = "// Written at build time from content/i18n/en.json and content/monsters.json: edit those, not this.\n"
          "#pragma once\n\n#include \"platform/Messages.h\"\n\n#include <string>\n\n";
    std::string open;
    std::set<std::string> keyed; // the namespaces whose of() is declared
    for (const Message& m : english.messages) {
        if (IsWebId(m.id))
            continue;
        auto parts = Split(m.id);
        std::string space = "msg";
        for (std::size_t i = 0; i + 1 < parts.size(); ++i)
            space += "::" + parts[i];
        if (space != open) {
            if (!open.empty())
                out += "} // namespace " + open + "\n\n";
            out += "namespace " + space + " {\n";
            open = space;
        }
        if (m.key >= 0) {
            // The first keyed message of a namespace declares of() for all of them. Its comment
            // drops the digits at the end of the id, so content.desc.m42 is shown as
            // content.desc.m<key>.
            if (keyed.insert(space).second)
                out += "// The message " + m.id.substr(0, m.id.find_last_not_of("0123456789") + 1)
                    + "<key>, or \"\" when there is none.\nstd::string of(int key);\n";
            continue;
        }
        std::string text = m.text;
        // A line break would end the comment in the generated header and leave the rest of the
        // message standing as code.
        std::replace(text.begin(), text.end(), '\n', ' ');
        out += "// " + text + "\nstd::string " + parts.back() + "(";
        auto args = Arguments(m.nodes);
        for (std::size_t i = 0; i < args.size(); ++i)
            out += (i ? ", " : "") + std::string("Arg ") + args[i];
        out += ");\n";
    }
    if (!open.empty())
        out += "} // namespace " + open + "\n";
    return out;
}

namespace {

// The module's messages, in id order: every one but the page's.
std::vector<const Message*> ModuleMessages(const Language& english)
{
    // A message's index in this list is its number. The pointers lead into english, which has to
    // outlive them.
    std::vector<const Message*> out;
    for (const Message& m : english.messages)
        if (!IsWebId(m.id))
            out.push_back(&m);
    return out;
}

} // namespace

// Walks back from the end over the keyed messages: with five messages of which the last two are
// keyed, the answer is 3. A keyed message with an unkeyed one after it is not held back. When
// nothing is, the result equals the number of messages.
std::size_t HeldBackFirst(const Language& english)
{
    auto messages = ModuleMessages(english);
    std::size_t first = messages.size();
    while (first > 0 && messages[first - 1]->key >= 0)
        --first;
    return first;
}

std::string HeldBackResource(const Language& english)
{
    auto messages = ModuleMessages(english);
    std::size_t first = HeldBackFirst(english);
    // An empty string, not an empty array, says that there is nothing to hold back.
    if (first == messages.size())
        return {};
    // The fingerprint comes first, so the text of message first + n stands at index n + 1.
    std::string out = "[" + JsonString(Fingerprint(english));
    for (std::size_t i = first; i < messages.size(); ++i)
        out += ",\n" + JsonString(messages[i]->text);
    return out + "]\n";
}

// Generates the definitions for what Header declares, with the English texts as one long array and
// a table of where each ends. One pass hands out the numbers, and id must go up exactly once for
// each module message, keyed or not, or the functions would point at the wrong texts.
std::string Source(const Language& english)
{
    std::string table, ends, functions;
    std::size_t id = 0, end = 0;
    const std::size_t held_back = HeldBackFirst(english);
    std::map<std::string, std::vector<std::pair<int, std::size_t>>> keyed; // namespace: (key, message)
    for (const Message& m : english.messages) {
        if (IsWebId(m.id))
            continue;
        // A held-back message stands in the table with no text of its own.
        if (id < held_back) {
            // The literals follow one another without commas, so the compiler joins them into a
            // single array.
            table += "    " + CppString(m.text) + "\n";
            // Counts the bytes of the raw text, not of the escaped literal, since the offsets
            // apply to the compiled array.
            end += m.text.size();
        }
        // Texts of 5 and 3 bytes followed by a held-back message give 5, 8, 8; the repeated end
        // makes the last one an empty view.
        ends += "    " + std::to_string(end) + ",\n";
        auto parts = Split(m.id);
        std::string qualified = "msg";
        for (const std::string& p : parts)
            qualified += "::" + p;
        if (m.key >= 0) {
            // Cuts the last part and the two colons before it: msg::content::desc::m42 is filed
            // under msg::content::desc.
            keyed[qualified.substr(0, qualified.size() - parts.back().size() - 2)].emplace_back(m.key, id++);
            continue;
        }
        auto args = Arguments(m.nodes);
        std::string params, given;
        for (std::size_t i = 0; i < args.size(); ++i) {
            params += (i ? ", " : "") + std::string("Arg ") + args[i];
            given += (i ? ", " : "") + args[i] + ".named(\"" + args[i] + "\")";
        }
        functions += "std::string " + qualified + "(" + params + ")\n{\n    return detail::Format("
            + std::to_string(id) + (args.empty() ? "" : ", { " + given + " }") + ");\n}\n\n";
        ++id;
    }
    // The keyed messages' tables, of the narrowest type that holds every key
    // and message number: the module carries them as data.
    int widest = static_cast<int>(id);
    // The search starts from the message count, which is above every message number, so only the
    // keys are left to compare.
    for (const auto& [space, pairs] : keyed)
        for (auto [key, message] : pairs)
            widest = std::max(widest, key);
    std::string keys = std::string("struct Keyed {\n    ")
        + (widest > 0xFFFF ? "std::int32_t" : "std::uint16_t") + " key, message;\n};\n\n";
    std::size_t tables = 0;
    for (auto& [space, pairs] : keyed) {
        // The generated of() finds its row by binary search, which needs the rows in rising key
        // order.
        std::sort(pairs.begin(), pairs.end());
        std::string name = "kKeys" + std::to_string(tables++);
        std::string rows;
        for (auto [key, message] : pairs)
            rows += "    { " + std::to_string(key) + ", " + std::to_string(message) + " },\n";
        keys += "constexpr Keyed " + name + "[] = {\n" + rows + "};\n\n";
        functions += "std::string " + space + "::of(int key)\n{\n    auto at = std::lower_bound(std::begin("
            + name + "), std::end(" + name
            + "), key, [](const Keyed& k, int v) { return k.key < v; });\n    return at != std::end(" + name
            + ") && at->key == key ? detail::Format(at->message) : std::string();\n}\n\n";
    }
    // An array may not be empty in C++, so a catalogue without messages still gets an empty
    // literal and a single 0. The last end is the largest, which is why the total alone decides
    // the width of kEnd.
    return "// Written at build time from content/i18n/en.json and content/monsters.json: edit those, not this.\n"
           "#include \"msg/Messages.h\"\n\n#include <algorithm>\n#include <cstdint>\n#include <iterator>\n"
           "#include <string_view>\n\nnamespace {\n\n"
           "// The English messages one after the other, each ending where kEnd says:\n"
           "// a table of string views would take eight bytes a message.\n"
           "constexpr char kText[] =\n"
        + (table.empty() ? std::string("    \"\"\n") : table)
        + ";\n\nconstexpr std::" + (end > 0xFFFF ? "uint32_t" : "uint16_t") + " kEnd[] = {\n"
        + (ends.empty() ? std::string("    0,\n") : ends) + "};\n\n" + keys
        + "} // namespace\n\nnamespace msg::detail {\n\nstd::size_t Count()\n{\n    return "
        + std::to_string(id) + ";\n}\n\nstd::size_t HeldBackFirst()\n{\n    return "
        + std::to_string(held_back) + ";\n}\n\nstd::string_view Fingerprint()\n{\n    return \""
        + Fingerprint(english)
        + "\";\n}\n\nstd::string_view English(std::size_t id)\n{\n    if (id >= Count())\n        return {};\n"
          "    std::size_t begin = id ? kEnd[id - 1] : 0;\n    return std::string_view(kText + begin, kEnd[id] - begin);\n"
          "}\n\n} // namespace msg::detail\n\n"
        + functions;
}

// Lists a language's texts by message number, held-back ones included. The order and the
// fingerprint come from English, whatever order the language's own file has, and a message it
// lacks is filled with the English text.
std::string Resource(const Language& english, const Language& language)
{
    std::map<std::string, std::string> texts;
    for (const Message& m : language.messages)
        texts[m.id] = m.text;
    std::string out = "[" + JsonString(Fingerprint(english)) + "," + JsonString(language.tag);
    for (const Message& m : english.messages)
        if (!IsWebId(m.id))
            out += ",\n" + JsonString(texts.count(m.id) ? texts[m.id] : m.text);
    return out + "]\n";
}

// The page looks its texts up by name, so this is an object and not a numbered list. web.title is
// stored as title, the first four characters being the prefix. A message the language lacks is
// left out, with no English put in its place.
std::string WebResource(const Language& language)
{
    std::string out = "{";
    bool first = true;
    for (const Message& m : language.messages) {
        if (!IsWebId(m.id))
            continue;
        out += std::string(first ? "\n" : ",\n") + JsonString(m.id.substr(4)) + ":" + JsonString(m.text);
        first = false;
    }
    return out + "\n}\n";
}

} // namespace catalogues
