// The monster information panels of the panel controller: the summary of the
// selected monster with its advantage buttons, and the full stat block looked
// up by name in the stat-block library.

#include "shell/PanelCtrl.h"

#include "board/MonsterCell.h"
#include "catalogue/DataFormat.h"
#include "catalogue/DataFormater.h"
#include "catalogue/Monster.h"
#include "msg/Messages.h"
#include "platform/Button.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <string_view>

using plat::set_shown;
using plat::set_text;

namespace {

std::string replace_all(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string class_name(Monster::MONSTER_CLASS c)
{
    switch (c) {
    case Monster::MONSTER_CLASS::BASIC:
        return msg::info::class_basic();
    case Monster::MONSTER_CLASS::AVERAGE:
        return msg::info::class_average();
    case Monster::MONSTER_CLASS::SUPERIOR:
        return msg::info::class_superior();
    case Monster::MONSTER_CLASS::EPIC:
        return msg::info::class_epic();
    case Monster::MONSTER_CLASS::LEGENDARY:
        return msg::info::class_legendary();
    }
    // A class number outside the enumeration shows as the number it is.
    return std::to_string(static_cast<std::int32_t>(c));
}

// The picture a button is drawn with: the image on its own element, else the
// first one inside it.
plat::Image* image_of(plat::Button* button)
{
    if (!button)
        return nullptr;
    if (auto* image = button->element().get<plat::Image>())
        return image;
    return button->element().find_first<plat::Image>(plat::Hidden::Included);
}

void paint(plat::Button* button, const plat::Color& color)
{
    if (plat::Image* image = image_of(button))
        image->set_tint(color);
}

void flip(plat::Element* panel)
{
    if (panel)
        panel->set_shown(!panel->is_shown());
}

// Line breaks of the full stat block; the renderer breaks lines on both "\n" and "<br>".
constexpr const char* kBreak = "\n";

// The game master's own text shows as typed: a word joiner after the "<" of
// each tag that would format (colour, size, line break) keeps it text; any
// other "<" already is, and line breaks stay line breaks.
std::string AsPlainText(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '<')
            continue;
        std::string next;
        for (size_t k = i + 1; k < text.size() && k <= i + 6; ++k)
            next += static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
        for (std::string_view tag : { "color", "/color", "size", "/size", "br" })
            if (next.compare(0, tag.size(), tag) == 0) {
                out += "\u2060";
                break;
            }
    }
    return out;
}

// A heading of the full stat block, in its colour.
std::string heading(const std::string& text)
{
    return plat::join({ "<color=#5A2323>", text, "</color>" });
}

} // namespace

void PanelCtrl::ShowCharInfo(MonsterCell* mc)
{
    if (!mc || !mc->HasMonster())
        return;
    const Monster& m = *mc->monster;
    if (charInfoPanel)
        charInfoPanel->show();
    if (charIcon)
        charIcon->set_sprite(m.icon);
    set_text(charTittle, m.name);
    // English writes the challenge as it always has ("0.25"); another language
    // in its own decimal form ("0,25").
    set_text(charCr, msg::Language() == "en" ? plat::general_float(m.cr) : msg::Number(m.cr));
    set_text(charDmgRange, msg::info::dmg_range(m.min_dmg, m.max_dmg));
    set_text(charArmorClass, msg::info::armor_class(m.armorClass));
    if (m.bonus_init >= 1)
        set_text(charInitBonus, msg::info::init_bonus_positive(m.bonus_init));
    else
        set_text(charInitBonus, msg::info::init_bonus(m.bonus_init));
    // A stored total of 0 counts as no roll: the bonus stands in for it.
    if (mc->testhit_result == 0)
        set_text(charDiceTestResult,
            plat::join({ "<color=#5E895B>+ ", std::to_string(m.testHit_bonus), "</color>" }));
    set_text(charDesc, replace_all(m.desc, "<br>", " "));
    set_text(charMClass, msg::info::monster_class(class_name(m.monsterClass)));
    ShowAdvantageStatus(mc);
}

void PanelCtrl::ToogleFullCharInfo(const std::string& m_name)
{
    flip(fullstatsPanel);
    flip(fulldescPanel);
    if (fulldescPanel && fulldescPanel->is_shown())
        ShowFullCharInfo(m_name);
}

void PanelCtrl::ToogleOwnFullCharInfo(const std::string& stat_block)
{
    flip(fullstatsPanel);
    flip(fulldescPanel);
    if (!fulldescPanel || !fulldescPanel->is_shown())
        return;
    ShowNoScores();
    set_text(full_desc, AsPlainText(stat_block));
}

void PanelCtrl::ShowNoScores()
{
    set_text(str, msg::statblock::no_score(msg::statblock::str()));
    set_text(dex, msg::statblock::no_score(msg::statblock::dex()));
    set_text(cons, msg::statblock::no_score(msg::statblock::cons()));
    set_text(wis, msg::statblock::no_score(msg::statblock::wis()));
    set_text(inte, msg::statblock::no_score(msg::statblock::inte()));
    set_text(cha, msg::statblock::no_score(msg::statblock::cha()));
}

void PanelCtrl::ShowFullCharInfo(const std::string& m_name)
{
    DataFormater* library = scene().find_instance<DataFormater>();
    if (library && library->TakeLoadFailureNotice())
        // Told once per session, the first time a stat block opens without a
        // library, so the notice below is not mistaken for the library's own answer.
        ShowMessageBotP(msg::info::stat_blocks_missing());
    const DataFormat* f = library ? library->GetInfoWithMName(m_name) : nullptr;
    if (!f) {
        ShowNoScores();
        std::string notice = msg::info::no_stat_block();
        for (int i = 0; i < 10; ++i)
            notice += kBreak;
        set_text(full_desc, notice);
        return;
    }

    // A score the record lacks, or holds as something other than a whole
    // number, is a dash: a 0 would read as a real score.
    auto score = [](const std::string& ability, bool read, std::int32_t value, const std::string& mod) {
        return msg::statblock::score(ability, read ? std::to_string(value) : "-", mod);
    };
    set_text(str, score(msg::statblock::str(), f->has_str, f->str, f->str_mod));
    set_text(dex, score(msg::statblock::dex(), f->has_dex, f->dex, f->dex_mod));
    set_text(cons, score(msg::statblock::cons(), f->has_con, f->con, f->con_mod));
    set_text(wis, score(msg::statblock::wis(), f->has_wis, f->wis, f->wis_mod));
    set_text(inte, score(msg::statblock::inte(), f->has_inte, f->inte, f->inte_mod));
    set_text(cha, score(msg::statblock::cha(), f->has_cha, f->cha, f->cha_mod));

    // Built whole and set once: only the final text is ever drawn.
    std::string desc = plat::join({ heading(msg::statblock::senses()), " ", f->senses });
    if (!f->skills.empty())
        desc += plat::join({ kBreak, heading(msg::statblock::skills()), " ", f->skills });
    if (!f->traits.empty())
        desc += plat::join({ kBreak, heading(msg::statblock::traits()), " ", f->traits });
    desc += plat::join({ kBreak, "------------------------------" });
    desc += plat::join({ kBreak, heading(msg::statblock::actions()), f->actions });
    if (!f->legend_actions.empty())
        desc += plat::join({ kBreak, heading(msg::statblock::legendary_actions()), f->legend_actions });
    set_text(full_desc, desc);
}

void PanelCtrl::ShowAdvantageStatus(MonsterCell* mc)
{
    if (!mc)
        return;
    const plat::Color grey = plat::Color::grey();
    switch (mc->adv) {
    case MonsterCell::ADV_TYPE::HAS_ADV:
        paint(advantageSet, color_advantageSet);
        paint(disadvantageSet, grey);
        paint(normalSet, grey);
        break;
    case MonsterCell::ADV_TYPE::HAS_DISADV:
        paint(advantageSet, grey);
        paint(disadvantageSet, color_disadvantageSet);
        paint(normalSet, grey);
        break;
    case MonsterCell::ADV_TYPE::NORMAL_ROLL:
        paint(advantageSet, grey);
        paint(disadvantageSet, grey);
        paint(normalSet, color_normalSet);
        break;
    }
}
