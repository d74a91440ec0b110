#include "platform/PlainText.h"

#include "msg/Messages.h"

#include <algorithm>

namespace plain {

namespace {

// The length of the UTF-8 sequence at text[i] when it is a valid one (no
// overlong forms, no surrogates, nothing past U+10FFFF), else 0.
std::size_t SequenceAt(std::string_view text, std::size_t i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0)
            lo = 0xA0;
        if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > text.size())
        return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return n;
}

// The code point of the valid sequence of n bytes at text[i].
char32_t CodePointAt(std::string_view text, std::size_t i, std::size_t n)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    static constexpr unsigned char lead_bits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    char32_t cp = byte(i) & lead_bits[n];
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    return cp;
}

// The characters no text of the user's may hold, in code point order.
struct RefusedRange {
    char32_t first;
    char32_t last;
    const char* kind;
};
constexpr const char* kControl = "a control character";
constexpr const char* kDirection = "a direction control";
constexpr const char* kInvisible = "an invisible character";
constexpr RefusedRange kRefused[] = {
    { 0x0000, 0x001F, kControl }, // C0
    { 0x007F, 0x009F, kControl }, // DEL and C1, NEL (U+0085) among them
    { 0x00AD, 0x00AD, kInvisible }, // soft hyphen
    { 0x034F, 0x034F, kInvisible }, // combining grapheme joiner
    { 0x061C, 0x061C, kDirection }, // Arabic letter mark
    { 0x115F, 0x1160, kInvisible }, // Hangul fillers
    { 0x17B4, 0x17B5, kInvisible }, // Khmer inherent vowels
    { 0x180E, 0x180E, kInvisible }, // Mongolian vowel separator
    { 0x200B, 0x200D, kInvisible }, // zero-width space, non-joiner, joiner
    { 0x200E, 0x200F, kDirection }, // left-to-right and right-to-left marks
    { 0x2028, 0x2029, kControl }, // line and paragraph separators
    { 0x202A, 0x202E, kDirection }, // embeddings, pop, overrides
    { 0x2060, 0x2064, kInvisible }, // word joiner, invisible operators
    { 0x2066, 0x2069, kDirection }, // isolates
    { 0x206A, 0x206F, kInvisible }, // deprecated format characters
    { 0x3164, 0x3164, kInvisible }, // Hangul filler
    { 0xFEFF, 0xFEFF, kInvisible }, // zero-width no-break space
    { 0xFFA0, 0xFFA0, kInvisible }, // halfwidth Hangul filler
    { 0xFFF9, 0xFFFB, kInvisible }, // interlinear annotation
    { 0x1D173, 0x1D17A, kInvisible }, // musical formatting
    { 0xE0000, 0xE007F, kInvisible }, // tags
};

bool IsBreak(char32_t cp)
{
    return cp == '\n' || cp == '\r' || cp == '\t';
}

// The first refused character as its code point and kind; false when there is
// none, or when the text is not valid UTF-8 before it.
bool FindRefused(std::string_view text, bool line_breaks, char32_t& cp, const char*& kind)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceAt(text, i);
        if (n == 0)
            return false;
        cp = CodePointAt(text, i, n);
        kind = RefusedKind(cp);
        if (kind && !(line_breaks && IsBreak(cp)))
            return true;
        i += n;
    }
    return false;
}

bool IsValidUtf8(std::string_view text, bool line_breaks)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceAt(text, i);
        if (n == 0)
            return false;
        char32_t cp = CodePointAt(text, i, n);
        if (RefusedKind(cp) && !(line_breaks && IsBreak(cp)))
            return false;
        i += n;
    }
    return true;
}

} // namespace

const char* RefusedKind(char32_t cp)
{
    for (const RefusedRange& r : kRefused)
        if (cp >= r.first && cp <= r.last)
            return r.kind;
    return nullptr;
}

std::string FirstRefused(std::string_view text, bool line_breaks)
{
    char32_t cp = 0;
    const char* kind = nullptr;
    if (!FindRefused(text, line_breaks, cp, kind))
        return {};
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (char32_t v = cp; v > 0 || hex.size() < 4; v >>= 4)
        hex.insert(hex.begin(), digits[v & 0xF]);
    std::string said = kind == kControl ? msg::notice::kind_control()
        : kind == kDirection            ? msg::notice::kind_direction()
                                        : msg::notice::kind_invisible();
    return msg::notice::refused_character(hex, said);
}

std::size_t CharCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        i += std::max<std::size_t>(1, SequenceAt(text, i));
    return count;
}

bool IsPlainLine(std::string_view text)
{
    return IsValidUtf8(text, false) && text.find_first_of("<>") == std::string_view::npos;
}

bool IsPlainText(std::string_view text)
{
    return IsValidUtf8(text, true);
}

std::string NameProblem(std::string_view name)
{
    std::string refused = FirstRefused(name, false);
    if (!refused.empty())
        return msg::notice::name_character(refused);
    return msg::notice::name_characters();
}

} // namespace plain
