#include "shell/Announcer.h"

#include "fight/FightKeeper.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Scene.h"

#include <regex>

std::string Announcer::PlainText(const std::string& rich)
{
    static const std::regex tags(R"(<(?:br\s*/?|/?color[^<>]*|/?size[^<>]*)>)", std::regex::icase);
    std::string plain = std::regex_replace(rich, tags, " ");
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
        said += (said.empty() ? "" : ". ") + (w.prefix.empty() ? text : w.prefix + " " + text);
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
