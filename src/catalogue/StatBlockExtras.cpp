/*
 * Walks a fixed table of headings and pointers into the record, whose order is the order of the
 * lines, and joins the fields that have text into coloured-heading lines.
 */
#include "catalogue/StatBlockExtras.h"

#include "msg/Messages.h"

#include <utility>

std::string StatBlockExtrasText(const DataFormat& f)
{
    // Headed as the description heads its parts.
    const std::pair<std::string, const std::string*> lines[] = {
        { msg::statblock::speed(), &f.speed },
        { msg::statblock::saving_throws(), &f.saves },
        { msg::statblock::damage_vulnerabilities(), &f.dmg_vuln },
        { msg::statblock::damage_resistances(), &f.dmg_res },
        { msg::statblock::damage_immunities(), &f.dmg_imun },
        { msg::statblock::condition_immunities(), &f.cond_imun },
        { msg::statblock::languages(), &f.languages },
    };
    std::string out;
    for (const auto& [heading, text] : lines) {
        if (text->empty())
            continue;
        // The break goes before a line, not after it, so skipped fields leave no gaps and the text
        // has no trailing break.
        if (!out.empty())
            out += "\n";
        out += std::string("<color=#5A2323>") + heading + "</color> " + *text;
    }
    return out;
}
