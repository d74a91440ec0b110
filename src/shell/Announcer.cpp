#include "shell/Announcer.h"

#include "fight/FightKeeper.h"
#include "msg/Messages.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Scene.h"

#include <cctype>
#include <string_view>

namespace {

bool starts_with_word(std::string_view text, std::size_t at, std::string_view word)
{
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// The length of the tag at `at` that formats rich text (<br>, <br/>, <color=...>,
// </color>, <size=...>, </size>, in any case), or 0 when none starts there. A
// hand-written scan: a regular expression would bring the standard library's
// locales into the app.
std::size_t format_tag_length(std::string_view text, std::size_t at)
{
    if (text[at] != '<')
        return 0;
    std::size_t i = at + 1;
    if (starts_with_word(text, i, "br")) {
        i += 2;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i < text.size() && text[i] == '/')
            ++i;
        if (i < text.size() && text[i] == '>')
            return i + 1 - at;
        i = at + 1;
    }
    if (i < text.size() && text[i] == '/')
        ++i;
    if (starts_with_word(text, i, "color"))
        i += 5;
    else if (starts_with_word(text, i, "size"))
        i += 4;
    else
        return 0;
    while (i < text.size() && text[i] != '<' && text[i] != '>')
        ++i;
    return i < text.size() && text[i] == '>' ? i + 1 - at : 0;
}

} // namespace

std::string Announcer::PlainText(const std::string& rich)
{
    std::string plain;
    plain.reserve(rich.size());
    for (std::size_t i = 0; i < rich.size();) {
        if (std::size_t tag = format_tag_length(rich, i)) {
            plain += ' ';
            i += tag;
        } else {
            plain += rich[i++];
        }
    }
    // One line, single blanks.
    std::string out;
    for (char c : plain) {
        char d = (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
        if (d == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += d;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

void Announcer::on_first_frame()
{
    m_fight = scene().find_instance<FightKeeper>();
    m_seen.clear();
    for (const Watch& w : watched)
        m_seen.push_back(w.label ? w.label->text() : std::string());
}

void Announcer::on_frame()
{
    std::string said;
    if (m_fight)
        said = m_fight->TakeLastChange();
    for (size_t i = 0; i < watched.size() && i < m_seen.size(); ++i) {
        const Watch& w = watched[i];
        if (!w.label || w.label->text() == m_seen[i])
            continue;
        m_seen[i] = w.label->text();
        if (w.while_shown && !w.while_shown->is_shown())
            continue;
        std::string text = PlainText(m_seen[i]);
        if (text.empty() || text == w.skip)
            continue;
        said += (said.empty() ? "" : ". ") + (w.prefix.empty() ? text : msg::shell::announce(w.prefix, text));
    }
    if (!said.empty())
        Say(said);
}

void Announcer::Say(const std::string& text)
{
    if (!region)
        return;
    // The same words twice are still news: a trailing blank that comes and
    // goes makes the region change.
    m_flip = !m_flip;
    region->set_text(m_flip ? text : text + "\u00a0");
}
