#include "catalogue/StatBlockReader.h"

#include "catalogue/JsonScanner.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

// The stat-block reader: a strict JSON reader (catalogue/JsonScanner.h) that
// fills the records straight from the text, the shape of the resource known
// in advance. A general reader first builds a
// tree of the whole text and then copies it into the records; this one copies
// each string once, runs of plain text eight bytes at a time. Values of keys
// that are not fields are checked and skipped; any fault anywhere fails the
// whole text. As in a tree of the text, a key given twice counts by its last
// value.

namespace {

// The fields of a record, by the key that names each in the text. The "name"
// also tells whether it was given as a text; a score, whether it was a whole
// number that fits.
struct Field {
    enum class Kind : std::uint8_t { Text, Named, Score };
    std::string_view key;
    Kind kind;
    std::string DataFormat::*text;
    std::int32_t DataFormat::*score;
    bool DataFormat::*has;
};

constexpr Field Text(std::string_view key, std::string DataFormat::*text)
{
    return { key, Field::Kind::Text, text, nullptr, nullptr };
}

constexpr Field Score(std::string_view key, std::int32_t DataFormat::*score, bool DataFormat::*has)
{
    return { key, Field::Kind::Score, nullptr, score, has };
}

// In order of the keys' lengths (checked below).
constexpr Field kFields[] = {
    Text("ac", &DataFormat::ac),
    Score("cha", &DataFormat::cha, &DataFormat::has_cha),
    Score("con", &DataFormat::con, &DataFormat::has_con),
    Score("dex", &DataFormat::dex, &DataFormat::has_dex),
    Score("str", &DataFormat::str, &DataFormat::has_str),
    Score("wis", &DataFormat::wis, &DataFormat::has_wis),
    { "name", Field::Kind::Named, &DataFormat::name, nullptr, &DataFormat::has_name },
    Score("inte", &DataFormat::inte, &DataFormat::has_inte),
    Text("meta", &DataFormat::meta),
    Text("speed", &DataFormat::speed),
    Text("saves", &DataFormat::saves),
    Text("senses", &DataFormat::senses),
    Text("skills", &DataFormat::skills),
    Text("traits", &DataFormat::traits),
    Text("actions", &DataFormat::actions),
    Text("cha_mod", &DataFormat::cha_mod),
    Text("con_mod", &DataFormat::con_mod),
    Text("dex_mod", &DataFormat::dex_mod),
    Text("str_mod", &DataFormat::str_mod),
    Text("wis_mod", &DataFormat::wis_mod),
    Text("dmg_res", &DataFormat::dmg_res),
    Text("inte_mod", &DataFormat::inte_mod),
    Text("dmg_imun", &DataFormat::dmg_imun),
    Text("dmg_vuln", &DataFormat::dmg_vuln),
    Text("languages", &DataFormat::languages),
    Text("challenge", &DataFormat::challenge),
    Text("cond_imun", &DataFormat::cond_imun),
    Text("hitPointes", &DataFormat::hitPointes),
    Text("legend_actions", &DataFormat::legend_actions),
};

// The keys are short: each length points at the run of table entries of that
// length, so a key is compared with a handful of keys at most, each at a
// length the compiler knows (a few integer compares, no call).
constexpr size_t kLongestKey = 16;

struct FieldRange {
    size_t begin = 0;
    size_t end = 0;
};

// The run of entries of one length (the table being in order of lengths).
constexpr FieldRange FieldsOfLength(size_t length)
{
    size_t begin = 0;
    while (begin < std::size(kFields) && kFields[begin].key.size() < length)
        ++begin;
    size_t end = begin;
    while (end < std::size(kFields) && kFields[end].key.size() == length)
        ++end;
    return { begin, end };
}

constexpr bool SortedByLength()
{
    for (size_t i = 1; i < std::size(kFields); ++i)
        if (kFields[i - 1].key.size() > kFields[i].key.size() || kFields[i].key.size() > kLongestKey)
            return false;
    return true;
}
static_assert(SortedByLength(), "kFields in order of the keys' lengths, none longer than kLongestKey");

template <size_t N> const Field* FindFieldOfLength(const char* key)
{
    constexpr FieldRange range = FieldsOfLength(N);
    for (size_t i = range.begin; i < range.end; ++i)
        if (std::memcmp(kFields[i].key.data(), key, N) == 0)
            return &kFields[i];
    return nullptr;
}

template <size_t... N> constexpr auto MakeFinders(std::index_sequence<N...>)
{
    return std::array<const Field* (*)(const char*), sizeof...(N)> { &FindFieldOfLength<N>... };
}

constexpr auto kFinders = MakeFinders(std::make_index_sequence<kLongestKey + 1>());

const Field* FindField(std::string_view key)
{
    return key.size() <= kLongestKey ? kFinders[key.size()](key.data()) : nullptr;
}

class Reader : statblock::JsonScanner {
public:
    using JsonScanner::JsonScanner;

    // The records of a well-formed text whose root is an object with the
    // array "df"; nothing for anything else.
    std::vector<DataFormat> read()
    {
        std::vector<DataFormat> records;
        skip_space();
        if (!(m_p < m_end && *m_p == '{')) {
            // Valid JSON of another shape is no library either.
            return {};
        }
        ++m_p;
        if (!read_object([&](std::string_view key) {
                if (!is(key, "df"))
                    return skip_value();
                records.clear();
                if (peek() != '[')
                    return skip_value(); // "df" that is not an array: no records
                return read_records(records);
            }))
            return {};
        skip_space();
        // A NUL byte ends the text, as it ends a C string: what follows it is
        // not read (so a text padded with NULs still loads).
        if (m_p != m_end && *m_p != '\0')
            return {};
        return records;
    }

private:
    bool read_records(std::vector<DataFormat>& records)
    {
        ++m_p; // '['
        records.reserve(512);
        if (statblock::syntax::ClosesAtOnce(m_p, m_end, ']'))
            return true;
        for (;;) {
            DataFormat& f = records.emplace_back();
            if (peek() == '{') {
                ++m_p;
                if (!read_object([&](std::string_view key) { return read_field(f, key); }))
                    return false;
            } else if (!skip_value()) {
                return false; // a record that is no object stays empty
            }
            if (auto next = statblock::syntax::AfterItem(m_p, m_end, ']');
                next != statblock::syntax::Next::Item)
                return next == statblock::syntax::Next::Closed;
        }
    }

    bool read_text(std::string& out)
    {
        if (!out.empty()) // a key given twice
            out.clear();
        return *m_p == '"' ? (++m_p, read_string(&out)) : skip_value();
    }

    bool read_score(std::int32_t& out, bool& read)
    {
        out = 0;
        read = false;
        if (*m_p != '-' && (*m_p < '0' || *m_p > '9'))
            return skip_value();
        std::optional<std::int32_t> v;
        if (!read_number(&v))
            return false;
        // Wider integers than a score can hold, and fractions, are no scores.
        if (v) {
            out = *v;
            read = true;
        }
        return true;
    }

    // The field a key names: the entries of its length in the table, each
    // compared at that length.
    bool read_field(DataFormat& f, std::string_view key)
    {
        const Field* field = FindField(key);
        if (!field)
            return skip_value();
        switch (field->kind) {
        case Field::Kind::Score:
            return read_score(f.*field->score, f.*field->has);
        case Field::Kind::Named:
            f.*field->has = *m_p == '"';
            return read_text(f.*field->text);
        case Field::Kind::Text:
            break;
        }
        return read_text(f.*field->text);
    }
};

} // namespace

std::vector<DataFormat> ReadStatBlocks(std::string_view text)
{
    return Reader(text).read();
}
