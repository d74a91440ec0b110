/*
 * Shows the selected monster's actions as rows of controls and rolls them when tapped. Fill parses
 * the stat block into m_actions and lays it out on the view's rows, where row r stands for action
 * r; RollAttack and RollDamage take that same index back, so Fill has to run again when the
 * selection changes. Both rolls end in Said, which writes the result to the row, the announcer
 * label and the roll log. m_critical links an attack to the damage rolled after it.
 */
#include "dice/StatBlockRollsCtrl.h"

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/DataFormater.h"
#include "catalogue/Monster.h"
#include "catalogue/StatBlockExtras.h"
#include "dice/RollLog.h"
#include "msg/Messages.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "services/SoundController.h"

void StatBlockRollsCtrl::on_create()
{
    // Both are looked up once and kept. Either may be null, and then Fill finds no cell or no
    // library record and hides the section.
    m_board = scene().find_instance<MonsterManager>();
    m_library = scene().find_instance<DataFormater>();
}

void StatBlockRollsCtrl::Fill()
{
    m_actions.clear();
    // A natural 20 must not carry over to the damage of another monster, or of a newly opened stat
    // block.
    m_critical = false;
    std::string extras;
    const MonsterCell* cell = m_board ? m_board->selectedCell : nullptr;
    bool open = view.desc_panel && view.desc_panel->is_shown() && cell && cell->monster;
    if (open) {
        const Monster& m = *cell->monster;
        // The stat block the panel shows: a creature's own words, or the library's record.
        if (!m.stat_block_text.empty()) {
            m_actions = statrolls::ActionsOf("\n" + m.stat_block_text);
        } else if (const DataFormat* f
            = m_library ? m_library->GetInfoWithMName(m.ref_name.empty() ? m.name : m.ref_name) : nullptr) {
            extras = StatBlockExtrasText(*f);
            // The two texts are joined with no separator because each entry brings its own leading
            // line break, which ActionsOf splits on.
            m_actions = statrolls::ActionsOf(f->actions + f->legend_actions);
        }
    }
    plat::set_text(view.extras, extras);
    if (view.extras)
        view.extras->element().set_shown(!extras.empty());
    plat::set_shown(view.rolls, !m_actions.empty());
    // The rows set the limit: actions past the last row stay in m_actions but have no control, and
    // rows past the last action are hidden.
    for (size_t r = 0; r < view.rows.size(); ++r) {
        Row& row = view.rows[r];
        bool used = r < m_actions.size();
        plat::set_shown(row.row, used);
        if (!used)
            continue;
        const statrolls::Action& a = m_actions[r];
        plat::set_text(row.name, a.name);
        plat::set_shown(row.attack, a.has_attack);
        plat::set_text(
            row.attack_caption, a.has_attack ? statrolls::AttackText(a.attack_bonus) : std::string());
        if (row.attack)
            row.attack->set_title(
                msg::dice::roll_attack_title(a.name, statrolls::AttackText(a.attack_bonus)));
        for (size_t k = 0; k < row.damage.size(); ++k) {
            bool has = k < a.damage.size();
            plat::set_shown(row.damage[k], has);
            if (!has)
                continue;
            // The captions are a list of their own and may be shorter than the damage controls.
            if (k < row.damage_captions.size())
                plat::set_text(row.damage_captions[k], a.damage[k].text);
            if (row.damage[k])
                row.damage[k]->set_title(msg::dice::roll_damage_title(a.name, a.damage[k].text));
        }
        plat::set_text(row.result, "");
    }
}

int StatBlockRollsCtrl::Die(int sides)
{
    // The upper bound is one past the highest face, to give the 1 to n that statrolls::Die calls
    // for.
    return scene().services().random->range(1, sides + 1);
}

void StatBlockRollsCtrl::Said(int row, const std::string& what, const std::string& result)
{
    plat::set_text(view.rows[static_cast<size_t>(row)].result, result);
    // "Scimitar attack", in the language in use.
    const std::string& name = m_actions[static_cast<size_t>(row)].name;
    // `what` is an internal key, not shown text: "attack" picks the attack wording, and other
    // values get the damage wording.
    const std::string rolled
        = what == "attack" ? msg::dice::action_attack(name) : msg::dice::action_damage(name);
    plat::set_text(view.said, msg::dice::said(rolled, result));
    if (RollLog* log = scene().find_instance<RollLog>(); log && m_board && m_board->selectedCell)
        log->AddFor(*m_board->selectedCell, rolled, result);
    SoundController::PlaySound(soundsGame::dado);
}

void StatBlockRollsCtrl::RollAttack(int row)
{
    // The index must fit both lists, as Said writes to view.rows as well as reading m_actions.
    if (row < 0 || row >= static_cast<int>(m_actions.size()) || row >= static_cast<int>(view.rows.size()))
        return;
    const statrolls::Action& a = m_actions[static_cast<size_t>(row)];
    if (!a.has_attack)
        return;
    const MonsterCell* cell = m_board ? m_board->selectedCell : nullptr;
    // The mode is read at the tap, so a change made after Fill counts. Without a cell the roll is
    // a plain one, mode 2.
    int mode = cell ? static_cast<int>(cell->adv) : 2;
    statrolls::AttackRoll r = statrolls::RollAttack(a.attack_bonus, mode, [this](int s) { return Die(s); });
    // Each attack overwrites the flag, so an ordinary hit ends an earlier critical. RollDamage
    // reads it without clearing it.
    m_critical = r.natural == 20;
    Said(row, "attack", r.text);
}

void StatBlockRollsCtrl::RollDamage(int row, int k)
{
    if (row < 0 || row >= static_cast<int>(m_actions.size()) || row >= static_cast<int>(view.rows.size()))
        return;
    const statrolls::Action& a = m_actions[static_cast<size_t>(row)];
    if (k < 0 || k >= static_cast<int>(a.damage.size()))
        return;
    statrolls::DamageRoll r = statrolls::RollDamage(
        a.damage[static_cast<size_t>(k)], m_critical, [this](int s) { return Die(s); });
    Said(row, "damage", r.text);
}
