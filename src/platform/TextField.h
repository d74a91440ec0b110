#pragma once

#include "platform/Component.h"
#include "platform/PropWriter.h"
#include "platform/Wired.h"

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// A text field: one line (a name, a search, a number typed in) or, of the
// Multiline kind, a text of several lines (line breaks stay). Setting the text
// from code raises no event; the user's typing raises the change event, and the
// Enter key the submit event. The text is plain: the host shows it as typed and
// never formats it. What the user types is kept as typed up to max_length
// characters (code points); what a text may hold is the rule of whoever reads
// it, which says what is wrong instead of dropping it unseen.
class TextField : public Component {
public:
    KC_COMPONENT(TextField, Component)
    enum class Kind { Text, Search, Number, Multiline };

    explicit TextField(Kind kind = Kind::Text, std::string placeholder = {}, std::size_t max_length = 80)
        : m_kind(kind)
        , m_placeholder(std::move(placeholder))
        , m_max_length(max_length)
    { }

    const std::string& text() const { return m_text; }
    void set_text(std::string text) { take(std::move(text)); }
    Kind kind() const { return m_kind; }
    std::size_t max_length() const { return m_max_length; }

    void on_change(Callback<void(const std::string&)> wired) { m_changed.add(std::move(wired)); }
    void on_submit(Callback<void()> wired) { m_submitted.add(std::move(wired)); }

    // The user's typing, as the host reports it.
    void user_set_text(std::string text)
    {
        if (!take(std::move(text)))
            return;
        m_changed.run(m_text);
    }
    // The user pressed Enter in the field.
    void user_submit() { m_submitted.run(); }

    const char* widget_kind() const override { return "textfield"; }
    void write_props(PropWriter& w) const override
    {
        const char* kinds[] = { "text", "search", "number", "multiline" };
        w.field("value", m_text);
        w.field("input", kinds[static_cast<int>(m_kind)]);
        w.field("placeholder", m_placeholder);
        w.field("maxlength", static_cast<int>(m_max_length));
    }

private:
    // The text, cut to the limit; false when that is the text already.
    bool take(std::string text)
    {
        text = cut(std::move(text));
        if (text == m_text)
            return false;
        m_text = std::move(text);
        mark_dirty();
        return true;
    }

    // Drops what is over the limit, at the start of a character: the page's own
    // limit stops the typing there already, so only a text that passed it
    // (pasted, or set by a page that took no limit) is cut.
    std::string cut(std::string text) const
    {
        std::size_t chars = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A continuation byte belongs to the character before it.
            if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                continue;
            if (++chars > m_max_length) {
                text.resize(i);
                break;
            }
        }
        return text;
    }

    Kind m_kind;
    std::string m_placeholder;
    std::size_t m_max_length;
    std::string m_text;
    Wired<const std::string&> m_changed;
    Wired<> m_submitted;
};

} // namespace plat
