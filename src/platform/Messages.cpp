/*
 * Turns a message id and its arguments into the text to draw. The loaders check a whole JSON array
 * of strings before they move it into the one shared State; Format then picks a pattern from that
 * state, parses it at most once while the cache stands, and lets Fill write the nodes out. Cached
 * parses are found by id alone, so whatever changes the texts has to clear them too.
 */
#include "platform/Messages.h"

#include "platform/Json.h"
#include "platform/MessageFormat.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace msg {

namespace {

struct State {
    std::string tag { "en" };
    // Empty for English; otherwise one text per message.
    std::vector<std::string> texts;
    // The English of the held-back messages, once their resource is read.
    std::vector<std::string> held_back;
    // Each message's parse, made at its first use: a message drawn again (a
    // gallery entry's title, a hit's line) is not parsed again.
    std::vector<std::unique_ptr<const Nodes>> parsed;
    // Set by UseForms alone: neither LoadLanguage nor UseEnglish touches it, so a change of
    // language needs its own UseForms call.
    Forms forms;
};

State& Current()
{
    static State state;
    return state;
}

std::string Digits(double v)
{
    char buf[48];
    // Whole numbers below 1e15 are written in full, since "%.7g" would turn 12345678 into
    // 1.234568e+07. Others keep seven significant digits: 3.14159265 gives 3.141593.
    if (std::abs(v) < 1e15 && v == std::floor(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

std::string PluralCategory(double v)
{
    if (Current().forms.plural)
        return Current().forms.plural(v);
    return v == 1 ? "one" : "other";
}

const Arg* Find(std::initializer_list<Arg> args, std::string_view name)
{
    for (const Arg& a : args)
        if (a.name() == name)
            return &a;
    return nullptr;
}

const Nodes* Case(const Node& node, std::string_view key)
{
    for (const auto& [k, sub] : node.cases)
        if (k == key)
            return &sub;
    return nullptr;
}

// `hash` is the number of the innermost plural around these nodes: a plural hands its own down, a
// select passes on the one it got, and outside a plural a Hash node writes nothing. An argument
// that was not given writes nothing either.
void Fill(std::string& out, const Nodes& nodes, std::initializer_list<Arg> args, std::optional<double> hash)
{
    for (const Node& n : nodes) {
        const Arg* arg
            = n.kind == Node::Kind::Text || n.kind == Node::Kind::Hash ? nullptr : Find(args, n.text);
        switch (n.kind) {
        case Node::Kind::Text:
            out += n.text;
            break;
        case Node::Kind::Hash:
            if (hash)
                out += Number(*hash);
            break;
        case Node::Kind::Arg:
            if (arg)
                out += arg->is_number() ? Digits(arg->number()) : std::string(arg->text());
            break;
        case Node::Kind::Number:
            if (arg)
                out += arg->is_number() ? Number(arg->number()) : std::string(arg->text());
            break;
        case Node::Kind::Plural: {
            double v = arg && arg->is_number() ? arg->number() : 0;
            // An exact case wins over a category: 1 tries "=1", then "one" in the English forms,
            // then "other". The key comes from Digits, not Number, so 1000 looks for "=1000"
            // however the host groups digits.
            const Nodes* sub = Case(n, "=" + Digits(v));
            if (!sub)
                sub = Case(n, PluralCategory(v));
            if (!sub)
                sub = Case(n, "other");
            Fill(out, *sub, args, v);
            break;
        }
        case Node::Kind::Select: {
            // A number selects by its bare digits, 2 by the key "2" without "=". The temporary
            // string from Digits lives until Case has returned.
            const Nodes* sub
                = arg ? Case(n, arg->is_number() ? Digits(arg->number()) : arg->text()) : nullptr;
            if (!sub)
                sub = Case(n, "other");
            Fill(out, *sub, args, hash);
            break;
        }
        }
    }
}

// The strings of a JSON array of strings; nothing when it is anything else.
std::optional<std::vector<std::string>> StringArray(std::string_view text)
{
    auto json = plat::Json::Parse(text);
    if (!json || !json->is_array())
        return std::nullopt;
    std::vector<std::string> out;
    out.reserve(json->size());
    for (const plat::Json& item : json->items()) {
        if (!item.is_string())
            return std::nullopt;
        out.push_back(item.as_string());
    }
    return out;
}

} // namespace

const std::string& Language()
{
    return Current().tag;
}

// Replaces all three forms together; one left unset falls back to the English form.
void UseForms(Forms forms)
{
    Current().forms = std::move(forms);
}

void UseEnglish()
{
    Current().tag = "en";
    Current().texts.clear();
    Current().held_back.clear();
    Current().parsed.clear();
}

bool LoadLanguage(std::string_view resource, std::string* error)
{
    auto say = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    auto items = StringArray(resource);
    // Item 0 is the fingerprint, item 1 the tag, and the texts follow. At least two items are
    // needed for the reads and the subtraction below.
    if (!items || items->size() < 2)
        return say("not a language resource");
    if ((*items)[0] != detail::Fingerprint())
        return say("made for another build of the app");
    if (items->size() != detail::Count() + 2)
        return say("holds " + std::to_string(items->size() - 2) + " messages, not "
            + std::to_string(detail::Count()));
    // All texts are parsed before the state changes, so a refused resource leaves the language in
    // use as it was.
    for (std::size_t i = 2; i < items->size(); ++i)
        if (!Parse((*items)[i]))
            return say("message " + std::to_string(i - 2) + " does not parse");
    Current().tag = (*items)[1];
    Current().parsed.clear();
    Current().texts.assign(
        std::make_move_iterator(items->begin() + 2), std::make_move_iterator(items->end()));
    return true;
}

bool LoadHeldBackEnglish(std::string_view resource, std::string* error)
{
    auto say = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    auto items = StringArray(resource);
    if (!items || items->empty())
        return say("not a resource of held-back messages");
    if ((*items)[0] != detail::Fingerprint())
        return say("made for another build of the app");
    if (items->size() != detail::Count() - detail::HeldBackFirst() + 1)
        return say("holds " + std::to_string(items->size() - 1) + " messages, not "
            + std::to_string(detail::Count() - detail::HeldBackFirst()));
    Current().held_back.assign(
        std::make_move_iterator(items->begin() + 1), std::make_move_iterator(items->end()));
    // Drops parses made from the patterns that these texts replace; the other messages are parsed
    // again at their next use.
    Current().parsed.clear();
    return true;
}

std::string List(const std::vector<std::string>& items)
{
    if (Current().forms.list)
        return Current().forms.list(items);
    std::string out;
    // Testing i == 0 first keeps a single item free of " and "; two items give "A and B", and an
    // empty list gives "".
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

std::string Number(double value)
{
    return Current().forms.number ? Current().forms.number(value) : Digits(value);
}

namespace detail {

std::string Format(std::size_t id, std::initializer_list<Arg> args)
{
    State& s = Current();
    // The loaded language comes first, then the held-back English, then the built-in. With
    // HeldBackFirst() at 7, id 8 reads held_back[1]; the >= test guards the unsigned subtraction
    // from wrapping.
    std::string_view pattern = id < s.texts.size() ? std::string_view(s.texts[id])
        : id >= HeldBackFirst() && id - HeldBackFirst() < s.held_back.size()
        ? std::string_view(s.held_back[id - HeldBackFirst()])
        : English(id);
    // Most messages are plain words: nothing to parse. Without a brace an
    // apostrophe quotes nothing, and only a doubled one stands for one.
    if (pattern.find_first_of("{}") == std::string_view::npos) {
        std::string out;
        out.reserve(pattern.size());
        for (std::size_t at = 0;;) {
            std::size_t doubled = pattern.find("''", at);
            if (doubled == std::string_view::npos)
                return out.append(pattern.substr(at));
            // Keeps the first apostrophe of the pair and skips the second: "don''t" appends
            // "don'", goes on at 5 and ends with "t".
            out.append(pattern.substr(at, doubled + 1 - at));
            at = doubled + 2;
        }
    }
    std::unique_ptr<const Nodes> once;
    // An id within the catalogue uses its cache slot; one outside it is parsed into `once`, which
    // is freed on return.
    std::unique_ptr<const Nodes>* slot = &once;
    if (id < Count()) {
        if (s.parsed.size() != Count())
            s.parsed.resize(Count());
        slot = &s.parsed[id];
    }
    if (!*slot) {
        auto nodes = Parse(pattern);
        // A pattern that does not parse gives way to the built-in English, whose parse is then
        // cached under the same id. If that fails too, its raw text is returned and nothing is
        // cached.
        if (!nodes)
            nodes = Parse(English(id));
        if (!nodes)
            return std::string(English(id));
        *slot = std::make_unique<const Nodes>(std::move(*nodes));
    }
    std::string out;
    Fill(out, **slot, args, std::nullopt);
    return out;
}

} // namespace detail

} // namespace msg
