/*
 * Folds names and typed text to one lower-case, unaccented form and then compares them as plain
 * bytes. The constructor works out a folded name and a band per monster in vectors that run
 * parallel to the list, so one index addresses all three. Match folds the query, splits it into
 * words and writes a flag per monster; Rank runs Match first and then overwrites each set flag
 * with a nearness. Names and ratings count as they were at construction, while the creature type
 * is read from the monster at each search.
 */
#include "catalogue/MonsterSearch.h"

#include "catalogue/Monster.h"

#include <algorithm>

namespace {

// Base letters of U+00C0 to U+00FF; '?' stands for a letter that folds to two
// ('Æ', 'Þ', 'ß') and '*' for the two signs of the block, which stay.
constexpr std::string_view kLatin1 = "aaaaaa?ceeeeiiiidnooooo*ouuuuy??"
                                     "aaaaaa?ceeeeiiiidnooooo*ouuuuy?y";
// Base letters of U+0100 to U+017F; '?' stands for 'Ĳ' and 'Œ', which fold to two.
constexpr std::string_view kLatinExtendedA = "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii??jjkkk"
                                             "llllllllllnnnnnnnnnoooooo??rrrrrrsssssssstttttt"
                                             "uuuuuuuuuuuuwwyyyzzzzzzs";
// FoldLetter indexes these tables by code point minus the block's start, so a letter too many or
// too few would shift the ones after it or read past the end.
static_assert(kLatin1.size() == 64 && kLatinExtendedA.size() == 128);

// The folded form of one code point that is not ASCII, or nothing to keep the
// character as it was written.
std::string_view FoldLetter(char32_t cp, bool& keep)
{
    keep = false;
    // Nothing returned with keep false drops the character: "e" followed by U+0301 leaves "e", the
    // same as a composed "é".
    if (cp >= 0x300 && cp <= 0x36F)
        return {}; // a combining accent of a decomposed letter
    if (cp >= 0xC0 && cp <= 0xFF) {
        switch (cp) {
        case 0xC6:
        case 0xE6:
            return "ae";
        case 0xDE:
        case 0xFE:
            return "th";
        case 0xDF:
            return "ss";
        default:
            break;
        }
        // For "é", 0xE9 - 0xC0 is 41, which holds 'e'. The view points into the static table, so
        // it stays valid after the return. A '*' falls through to keep.
        const char* base = &kLatin1[cp - 0xC0];
        if (*base != '*')
            return { base, 1 };
    } else if (cp >= 0x100 && cp <= 0x17F) {
        // Letters that fold to two must be caught before the table lookup, or its '?' would end up
        // in the name.
        if (cp == 0x132 || cp == 0x133)
            return "ij";
        if (cp == 0x152 || cp == 0x153)
            return "oe";
        return { &kLatinExtendedA[cp - 0x100], 1 };
    }
    keep = true;
    return {};
}

// The length of the UTF-8 sequence that starts with lead, or 0 for a byte that
// cannot start one.
size_t SequenceLength(unsigned char lead)
{
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Splits at spaces only; runs of spaces give no empty words, and a blank text gives an empty list.
std::vector<std::string> Words(const std::string& folded)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < folded.size()) {
        size_t start = folded.find_first_not_of(' ', i);
        if (start == std::string::npos)
            break;
        size_t end = folded.find(' ', start);
        if (end == std::string::npos)
            end = folded.size();
        words.push_back(folded.substr(start, end - start));
        i = end;
    }
    return words;
}

} // namespace

std::string MonsterSearch::Fold(std::string_view text)
{
    std::string out;
    // Enough for the whole result: a sequence of two bytes folds to two letters at most, and
    // longer ones are kept as they are.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead >= 'A' && lead <= 'Z' ? lead - 'A' + 'a' : lead);
            ++i;
            continue;
        }
        size_t n = SequenceLength(lead);
        // The length is checked first, so a sequence cut off at the end of the text is never read
        // past it.
        bool whole = n > 0 && i + n <= text.size();
        for (size_t k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            // Not UTF-8: the byte stays, so a broken name still finds itself.
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Strips the length bits from the lead. For "é" (C3 A9), n is 2 and the mask 0x1F, leaving
        // 3; the loop then gives 3 * 64 + 0x29 = 0xE9.
        char32_t cp = lead & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        bool keep = false;
        std::string_view folded = FoldLetter(cp, keep);
        if (keep)
            out.append(text.substr(i, n));
        else
            out.append(folded);
        i += n;
    }
    return out;
}

MonsterSearch::Band MonsterSearch::BandOf(float cr)
{
    if (!(cr > 1.f))
        return Band::UpTo1; // NaN too: a broken rating still lists somewhere
    if (cr <= 4.f)
        return Band::From2To4;
    if (cr <= 10.f)
        return Band::From5To10;
    if (cr <= 16.f)
        return Band::From11To16;
    return Band::From17;
}

const char* MonsterSearch::BandCaption(Band band)
{
    static constexpr const char* kCaptions[kBandCount] = { "0-1", "2-4", "5-10", "11-16", "17+" };
    // Band::Any is -1 and so gets the empty caption instead of an index outside the array.
    auto i = static_cast<int>(band);
    return i >= 0 && i < kBandCount ? kCaptions[i] : "";
}

MonsterSearch::MonsterSearch(std::vector<const Monster*> monsters)
    : m_monsters(std::move(monsters))
{
    m_folded.reserve(m_monsters.size());
    m_bands.reserve(m_monsters.size());
    // Null entries get placeholders to keep the vectors in step with the list; Match skips them.
    // The pointers are not owned and must stay valid while searches run.
    for (const Monster* m : m_monsters) {
        m_folded.push_back(m ? Fold(m->name) : std::string());
        m_bands.push_back(m ? BandOf(m->cr) : Band::Any);
    }
}

bool MonsterSearch::IsEmpty(const Query& query)
{
    return query.band == Band::Any && query.type.empty()
        && query.text.find_first_not_of(' ') == std::string::npos;
}

void MonsterSearch::Match(const Query& query, std::vector<char>& matches) const
{
    matches.assign(m_monsters.size(), 0);
    if (IsEmpty(query))
        return;
    const std::vector<std::string> words = Words(Fold(query.text));
    for (size_t i = 0; i < m_monsters.size(); ++i) {
        const Monster* m = m_monsters[i];
        if (!m)
            continue;
        if (query.band != Band::Any && m_bands[i] != query.band)
            continue;
        if (!query.type.empty() && m->creature_type != query.type)
            continue;
        const std::string& name = m_folded[i];
        // Words may come in any order: "dragon red" finds "Red Dragon". Without words all_of is
        // true, so the band and type alone decide.
        matches[i] = std::all_of(words.begin(), words.end(),
            [&name](const std::string& w) { return name.find(w) != std::string::npos; });
    }
}

void MonsterSearch::Rank(const Query& query, std::vector<char>& ranks) const
{
    Match(query, ranks);
    // Rejoined with single spaces, so "  Red   dragon" becomes "red dragon" and can equal a folded
    // name.
    std::string typed;
    for (const std::string& w : Words(Fold(query.text)))
        typed += (typed.empty() ? "" : " ") + w;
    for (size_t i = 0; i < ranks.size(); ++i) {
        if (!ranks[i])
            continue;
        const std::string& name = m_folded[i];
        // Equality goes first, since a name also starts with itself. For "red": "Red" is Exact,
        // "Red Dragon" Start, "Young Red Dragon" Rest.
        if (!typed.empty() && name == typed)
            ranks[i] = Exact;
        else if (!typed.empty() && name.starts_with(typed))
            ranks[i] = Start;
        else
            ranks[i] = Rest;
    }
}
