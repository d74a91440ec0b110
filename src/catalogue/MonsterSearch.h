#pragma once

#include <string>
#include <string_view>
#include <vector>

class Monster;

// The gallery's search over a list of monster definitions: by name, ignoring
// case and accents and matching anywhere in the name, and by the quick filters
// of challenge band and creature type. The names are folded once, when the
// list is given, so a keystroke costs one pass over short strings.
class MonsterSearch {
public:
    // The challenge bands of the quick filters, by the rating's upper end: a
    // rating the bands skip (1.5) falls in the band above it.
    enum class Band { Any = -1, UpTo1 = 0, From2To4, From5To10, From11To16, From17 };
    static constexpr int kBandCount = 5;

    struct Query {
        std::string text; // as typed; blanks around and between words do not count
        Band band { Band::Any };
        std::string type; // lower-case creature type, or empty for any
        bool operator==(const Query&) const = default;
    };

    MonsterSearch() = default;
    explicit MonsterSearch(std::vector<const Monster*> monsters);

    // True when the query asks for nothing: no word, no band and no type.
    static bool IsEmpty(const Query& query);
    // For each monster of the list, in its order, whether it matches: every word
    // of the text appears in its name, and it is in the band and of the type.
    // An empty query matches nothing.
    void Match(const Query& query, std::vector<char>& matches) const;
    // How near each match comes to the text, for the order of the results: the
    // exact name first, then names that start with the words as typed, then
    // the rest. 0 for a monster that does not match; without words every match
    // is a Rest.
    enum Nearness : char { NoMatch = 0, Exact = 1, Start = 2, Rest = 3 };
    void Rank(const Query& query, std::vector<char>& ranks) const;

    static Band BandOf(float cr);
    // The quick filter's caption ("0-1", "2-4", "5-10", "11-16", "17+").
    static const char* BandCaption(Band band);

    // Lower case, without accents: "Äbö" and "abo" fold alike, and so do "Æ"
    // and "ae". Characters beyond the Latin letters are kept as they are.
    static std::string Fold(std::string_view text);

    const std::vector<const Monster*>& monsters() const { return m_monsters; }

private:
    std::vector<const Monster*> m_monsters;
    std::vector<std::string> m_folded;
    std::vector<Band> m_bands;
};
