/*
 * Appends the members of a JSON object to a string that the caller owns and must keep alive. Each
 * field overload writes its key through key(), then the value, with lists handed to
 * AppendJsonList. Both braces are the caller's.
 */
#include "platform/PropWriter.h"

#include "platform/JsonWrite.h"

#include <cmath>
#include <cstdio>

namespace plat {

PropWriter::PropWriter(std::string& out)
    : m_out(out)
{ }

void PropWriter::append_quoted(std::string& out, std::string_view s)
{
    out += '"';
    // Runs that need no escape go in whole: the first batch of the scene is
    // half a megabyte of them.
    size_t run = 0;
    // For a"b the quote at i = 1 flushes a, run moves to 2, and the append after the loop adds b.
    // The unsigned cast keeps UTF-8 bytes of 0x80 and up out of the escape branch.
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        AppendJsonEscape(out, c);
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

void PropWriter::key(std::string_view k)
{
    // The comma is unconditional, so the object must already hold a member; Scene::write_element
    // puts the id there.
    m_out += ',';
    append_quoted(m_out, k);
    m_out += ':';
}

void PropWriter::field(Chars k, std::string_view value)
{
    key(k);
    append_quoted(m_out, value);
}

void PropWriter::field(Chars k, int value)
{
    key(k);
    m_out += std::to_string(value);
}

void PropWriter::field(Chars k, float value)
{
    key(k);
    // JSON has no NaN or infinity; printing one would make the batch unparseable.
    if (!std::isfinite(value)) {
        m_out += '0';
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    m_out += buf;
}

void PropWriter::field(Chars k, bool value)
{
    key(k);
    m_out += value ? "true" : "false";
}

void PropWriter::field(Chars k, const Color& c)
{
    key(k);
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.4g,%.4g,%.4g,%.4g]", static_cast<double>(c.r),
        static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
    m_out += buf;
}

void PropWriter::field(Chars k, const std::vector<std::string>& values)
{
    key(k);
    AppendJsonList(m_out, "[]", values.size(), [&](size_t i) { append_quoted(m_out, values[i]); });
}

void PropWriter::field(Chars k, const std::vector<int>& values)
{
    key(k);
    AppendJsonList(m_out, "[]", values.size(), [&](size_t i) { m_out += std::to_string(values[i]); });
}

} // namespace plat
