#include "catalogue/StatBlockExtras.h"

#include <utility>

std::string StatBlockExtrasText(const DataFormat& f)
{
    // Headed as the description heads its parts.
    const std::pair<const char*, const std::string*> lines[] = {
        { "Speed:", &f.speed },
        { "Saving Throws:", &f.saves },
        { "Damage Vulnerabilities:", &f.dmg_vuln },
        { "Damage Resistances:", &f.dmg_res },
        { "Damage Immunities:", &f.dmg_imun },
        { "Condition Immunities:", &f.cond_imun },
        { "Languages:", &f.languages },
    };
    std::string out;
    for (const auto& [heading, text] : lines) {
        if (text->empty())
            continue;
        if (!out.empty())
            out += "\n";
        out += std::string("<color=#5A2323>") + heading + "</color> " + *text;
    }
    return out;
}
