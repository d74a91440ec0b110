/*
 * Turns a message pattern into a tree of nodes and writes such a tree back as a pattern. Reading
 * is recursive descent: nodes_until collects text and hands each '{' to argument, which for a
 * plural or select calls cases, which calls nodes_until again for each case body. These steps
 * share one position and one error text, and a false return unwinds them all. Two facts travel
 * down as parameters: the depth, and whether a plural encloses the text, which decides if '#' is
 * special. Writing walks the tree recursively and carries the same plural flag.
 */
#include "platform/MessageFormat.h"

namespace msg {

namespace {

// Deeper nesting than a plural inside a select inside a plural is a typing slip.
constexpr int kMaxDepth = 6;

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

class Reader {
public:
    explicit Reader(std::string_view s)
        : m_s(s)
    { }

    std::optional<Nodes> message(std::string* error)
    {
        Nodes nodes;
        // At the top level a stray '}' makes nodes_until return false without recording a reason,
        // so an empty m_error here means just that, and m_pos still stands on the brace.
        if (!nodes_until(nodes, false, false, 0) || m_pos != m_s.size()) {
            if (error)
                *error = m_error.empty() ? "unexpected '}' at " + std::to_string(m_pos) : m_error;
            return std::nullopt;
        }
        return nodes;
    }

private:
    // Keeps the first reason only, with the position where it was found. It returns false so that
    // a caller can fail and return in one statement.
    bool fail(const std::string& why)
    {
        if (m_error.empty())
            m_error = why + " at " + std::to_string(m_pos);
        return false;
    }

    // Past the end this gives '\0', which matches no character the syntax looks for, so callers
    // need no bounds check of their own.
    char peek(std::size_t ahead = 0) const { return m_pos + ahead < m_s.size() ? m_s[m_pos + ahead] : '\0'; }

    void skip_space()
    {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\n' || m_s[m_pos] == '\t'))
            ++m_pos;
    }

    std::string name()
    {
        std::size_t start = m_pos;
        while (m_pos < m_s.size() && IsNameChar(m_s[m_pos]))
            ++m_pos;
        return std::string(m_s.substr(start, m_pos - start));
    }

    static void add_text(Nodes& nodes, std::string_view text)
    {
        // Text arrives a character at a time and joins the preceding Text node, so "it''s" becomes
        // one node rather than several.
        if (nodes.empty() || nodes.back().kind != Node::Kind::Text)
            nodes.push_back(Node { Node::Kind::Text, {}, {} });
        nodes.back().text += text;
    }

    // Reads up to the end, or up to and past the '}' closing a case.
    bool nodes_until(Nodes& nodes, bool in_case, bool in_plural, int depth)
    {
        while (m_pos < m_s.size()) {
            char c = m_s[m_pos];
            if (c == '\'') {
                if (!quote(nodes, in_plural))
                    return false;
            } else if (c == '{') {
                if (!argument(nodes, in_plural, depth))
                    return false;
            } else if (c == '}') {
                if (!in_case)
                    return false;
                ++m_pos;
                return true;
            } else if (c == '#' && in_plural) {
                nodes.push_back(Node { Node::Kind::Hash, {}, {} });
                ++m_pos;
            } else {
                add_text(nodes, m_s.substr(m_pos, 1));
                ++m_pos;
            }
        }
        // Running out of pattern is the normal end at the top level, but inside a case it means
        // the closing brace is missing.
        return in_case ? fail("missing '}'") : true;
    }

    bool quote(Nodes& nodes, bool in_plural)
    {
        char next = peek(1);
        if (next == '\'') {
            add_text(nodes, "'");
            m_pos += 2;
            return true;
        }
        // An apostrophe before anything else is itself, as in "don't". Only the apostrophe is
        // consumed, so the next character is still read in the usual way. Outside a plural '#'
        // needs no quoting and falls here too.
        if (next != '{' && next != '}' && !(in_plural && next == '#')) {
            add_text(nodes, "'");
            ++m_pos;
            return true;
        }
        // From here braces and '#' are plain text until a single apostrophe: '{a}' in quotes gives
        // the text {a}. A doubled apostrophe inside gives one and does not end the quote.
        ++m_pos;
        while (m_pos < m_s.size()) {
            if (m_s[m_pos] == '\'') {
                if (peek(1) != '\'') {
                    ++m_pos;
                    return true;
                }
                add_text(nodes, "'");
                m_pos += 2;
            } else {
                add_text(nodes, m_s.substr(m_pos, 1));
                ++m_pos;
            }
        }
        return fail("unclosed quote");
    }

    bool argument(Nodes& nodes, bool in_plural, int depth)
    {
        // Depth counts the case bodies around this argument, from 0 at the top. The limit covers a
        // plain {name} as well, while text alone may still stand in a body at the limit.
        if (depth >= kMaxDepth)
            return fail("nested too deep");
        ++m_pos;
        skip_space();
        // Starts as a plain argument; the kind changes below once a type has been read.
        Node node { Node::Kind::Arg, name(), {} };
        if (node.text.empty())
            return fail("an argument needs a name");
        skip_space();
        if (peek() == '}') {
            ++m_pos;
            nodes.push_back(std::move(node));
            return true;
        }
        if (peek() != ',')
            return fail("expected ',' or '}'");
        ++m_pos;
        skip_space();
        std::string type = name();
        skip_space();
        if (type == "number") {
            if (peek() != '}')
                return fail("a number takes no style");
            ++m_pos;
            node.kind = Node::Kind::Number;
            nodes.push_back(std::move(node));
            return true;
        }
        if (type != "plural" && type != "select")
            return fail("unknown argument type '" + type + "'");
        node.kind = type == "plural" ? Node::Kind::Plural : Node::Kind::Select;
        if (peek() != ',')
            return fail("expected ',' before the cases");
        ++m_pos;
        // A select inside a plural keeps the flag, so '#' in its cases still stands for the
        // plural's number.
        if (!cases(node, in_plural || node.kind == Node::Kind::Plural, depth))
            return false;
        nodes.push_back(std::move(node));
        return true;
    }

    bool cases(Node& node, bool in_plural, int depth)
    {
        for (;;) {
            skip_space();
            // This brace closes the whole argument, since the brace of each case body is consumed
            // by nodes_until. It leads to the check for 'other', which an empty list of cases
            // fails too.
            if (peek() == '}') {
                ++m_pos;
                break;
            }
            std::string key;
            if (peek() == '=' && node.kind == Node::Kind::Plural) {
                ++m_pos;
                key = "=" + name();
                // The key keeps its '=', so a lone "=" has size 1 and is refused, as is "=1a",
                // whose 'a' is no digit. In a select '=' is not read at all and ends as a missing
                // key.
                if (key.size() == 1 || key.find_first_not_of("0123456789", 1) != std::string::npos)
                    return fail("'=' takes a whole number");
            } else {
                key = name();
            }
            if (key.empty())
                return fail("expected a case key");
            for (const auto& c : node.cases)
                if (c.first == key)
                    return fail("case '" + key + "' given twice");
            skip_space();
            if (peek() != '{')
                return fail("expected '{' after case '" + key + "'");
            ++m_pos;
            Nodes sub;
            if (!nodes_until(sub, true, in_plural, depth + 1))
                return false;
            // Cases stay in the order they were written, and WriteNodes repeats that order.
            node.cases.emplace_back(std::move(key), std::move(sub));
        }
        for (const auto& c : node.cases)
            if (c.first == "other")
                return true;
        return fail("'" + node.text + "' has no 'other' case");
    }

    std::string_view m_s;
    std::size_t m_pos { 0 };
    std::string m_error;
};

void WriteText(std::string& out, const std::string& text, bool in_plural)
{
    for (char c : text) {
        if (c == '\'')
            out += "''";
        else if (c == '{' || c == '}' || (c == '#' && in_plural))
            out += std::string("'") + c + "'";
        else
            out += c;
    }
}

void WriteNodes(std::string& out, const Nodes& nodes, bool in_plural)
{
    for (const Node& n : nodes) {
        switch (n.kind) {
        case Node::Kind::Text:
            WriteText(out, n.text, in_plural);
            break;
        case Node::Kind::Hash:
            out += '#';
            break;
        case Node::Kind::Arg:
            out += "{" + n.text + "}";
            break;
        case Node::Kind::Number:
            out += "{" + n.text + ", number}";
            break;
        case Node::Kind::Plural:
        case Node::Kind::Select: {
            bool plural = n.kind == Node::Kind::Plural;
            out += "{" + n.text + (plural ? ", plural," : ", select,");
            for (const auto& [key, sub] : n.cases) {
                out += " " + key + " {";
                // The flag is passed on by the reader's rule: once inside a plural, deeper selects
                // count as inside it too.
                WriteNodes(out, sub, in_plural || plural);
                out += "}";
            }
            // With the spaces added above, a plural comes out as {n, plural, one {...} other
            // {...}}, whatever spacing the pattern had.
            out += "}";
            break;
        }
        }
    }
}

} // namespace

std::optional<Nodes> Parse(std::string_view pattern, std::string* error)
{
    // A new Reader for each call, so no position or error carries over. *error is written only on
    // failure and keeps its old content otherwise.
    return Reader(pattern).message(error);
}

std::string Write(const Nodes& nodes)
{
    std::string out;
    // No plural encloses the top level, so a '#' in its text is written bare.
    WriteNodes(out, nodes, false);
    return out;
}

} // namespace msg
