#include "generator/Generator.h"

#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "generator/Enviroment.h"
#include "generator/MGroup.h"
#include "msg/Messages.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Ties go to the even neighbour: std::nearbyint under the default rounding
// mode, which nothing in the app changes.
float RoundTiesToEven(float v)
{
    return std::nearbyint(v);
}

const char* kBigArrow = " <================";

// The party level to one decimal ("2.5"), with the decimal mark of the
// language in use ("2,5").
std::string LevelText(float level)
{
    std::string text = plat::fixed_float(level, 1);
    if (msg::Language() == "en")
        return text;
    const std::string half = msg::Number(0.5);
    if (half.size() == 3)
        std::replace(text.begin(), text.end(), '.', half[1]);
    return text;
}

} // namespace

// --- Generation ---

void Generator::Generate()
{
    ++n_generations;
    if (!monsterManager)
        return;
    monsterManager->ResetBoard();
    SelectGroupFromEnviroment();

    plat::Random& random = *scene().services().random;
    float margin = random.range(0.f, party_lvl <= 1.f ? 0.5f : 1.5f);
    margin_lvl = RoundTiesToEven(margin * 100.f) / 100.f;

    // An environment without groups has nothing to meet: the board stays empty
    // and says so, as when no group yields a monster.
    if (selected_env_groups.empty()) {
        PanelCtrl::ShowMessageBot(msg::generator::no_enemies());
        SoundController::PlaySound(soundsGame::click);
        return;
    }
    const auto count = static_cast<std::int32_t>(selected_env_groups.size());
    id_group_selected = random.range(0, count);
    // An empty entry ends the run: nothing placed, no message, no sound.
    if (id_group_selected < 0 || id_group_selected >= count)
        return;
    MGroup* group = selected_env_groups[static_cast<size_t>(id_group_selected)];
    if (!group)
        return;
    monsterGroup = group;
    GenerateUsingGroup(margin_lvl);
    SoundController::PlaySound(soundsGame::click);
}

void Generator::SelectGroupFromEnviroment()
{
    for (Enviroment* env : enviroments) {
        if (env && env->name == env_selected) {
            checked_groups = 1;
            selected_env_groups = env->GetPossibleGroups();
        }
    }
}

void Generator::GenerateUsingGroup(float margin)
{
    if (!monsterManager)
        return;
    const float target = party_lvl + margin;
    float lower = target / 10.f;
    if (checked_groups <= 1)
        boss_requested = n_generations % 3 == 0;
    float upper = RoundTiesToEven(target / 3.f * 10.f) / 10.f;
    if (boss_requested) {
        upper = target;
        Log("Max cr INCREASED TO " + plat::fixed_float(upper, 2) + kBigArrow);
        boss_requested = false;
    }
    Log("Party lvl is " + plat::fixed_float(target, 1) + ". Min cr is " + plat::fixed_float(lower, 1)
        + ".Max cr is " + plat::fixed_float(upper, 1) + "<=========");

    float total = PlaceCandidates(target, lower, upper);
    Log("Result ----> " + plat::general_float(total) + " of possible " + plat::general_float(target)
        + " cr.");

    if (total == 0 && !HasTriedAllGroups()) {
        monsterGroup = NextMonsterGroupInEnv();
        boss_requested = true;
        Log("CHANGED SELECTED GROUP IN ENVIRMENT");
        GenerateUsingGroup(margin);
    }
    if (monsterManager->GetNumberofCellsInUse() == 0)
        PanelCtrl::ShowMessageBot(msg::generator::no_enemies());
}

// Places the group's monsters wave by wave while they fit the target, the
// challenge band widening as the tries fail; the challenge placed in total.
float Generator::PlaceCandidates(float target, float lower, float upper)
{
    // A missing group, or one without members, offers no candidate: the attempt
    // places nothing and the run moves on to the next group.
    Monster* candidate = monsterGroup ? monsterGroup->SortMonster() : nullptr;
    float total = 0;
    int wave = 0;
    while (candidate && total < target && monsterManager->HasAvaliableCell() && wave < 10) {
        Log("WAVE " + std::to_string(wave));
        if (target - total < lower) {
            Log("Min cr removed");
            lower = 0;
        }
        const float cr = candidate->cr;
        if (total + cr > target) {
            Log("Tried to add {" + candidate->name + "} to the group, not fitting. Re roll.");
            candidate = monsterGroup->NextMonsterInGroup();
        } else if (cr > upper) {
            upper = target - (target + 1.f) / static_cast<float>(wave + 2);
            Log("Tried to add {" + candidate->name + "} to the group, not fitting (Too strong). Re roll.");
            Log("Max cr INCREASED TO " + plat::fixed_float(upper, 2) + kBigArrow);
            candidate = monsterGroup->NextMonsterInGroup();
        } else if (cr < lower) {
            lower = target / static_cast<float>(wave + 11);
            Log("Tried to add {" + candidate->name + "} to the group, not fitting (Too weak). Re roll.");
            Log("Min cr REDUCED TO " + plat::fixed_float(lower, 2) + kBigArrow);
            candidate = monsterGroup->NextMonsterInGroup();
        } else {
            monsterManager->AddNewMonsterToGroupUnrestricted(candidate);
            total += cr;
            Log("Added {" + candidate->name
                + "} to the group. Success. Group total cr = " + plat::general_float(total));
            candidate = monsterGroup->SortMonster();
        }
        ++wave;
        if (monsterGroup->HasTriedAllMonsters()) {
            FillWithLowestCr(total, target);
            break;
        }
    }
    return total;
}

void Generator::FillWithLowestCr(float& total, float target)
{
    // A group without filler has nothing to top up with.
    if (Monster* filler = monsterGroup->GetFillerMonster()) {
        while ((total >= target * 0.5f || target < 6.f * filler->cr) && total + filler->cr < target
            && monsterManager->HasAvaliableCell()) {
            Log("======================== FILLING WITH LOWEST CR ========================");
            monsterManager->AddNewMonsterToGroupUnrestricted(filler);
            total += monsterGroup->GetLowerCRofMonster();
            Log("Added {" + filler->name
                + "} to the group. Success. Group total cr = " + plat::general_float(total));
        }
    }
    if (target - total < 0.2f)
        Log("Almost on target party level. Quit loop.");
    else
        Log("Tried all monsters and didnt work. Stop.");
}

bool Generator::HasTriedAllGroups()
{
    if (checked_groups > static_cast<std::int32_t>(selected_env_groups.size())) {
        checked_groups = 0;
        Log("USED ALL GROUPS");
        return true;
    }
    return false;
}

MGroup* Generator::NextMonsterGroupInEnv()
{
    ++checked_groups;
    if (selected_env_groups.empty())
        return nullptr;
    ++id_group_selected;
    if (id_group_selected < 0 || id_group_selected >= static_cast<std::int32_t>(selected_env_groups.size()))
        id_group_selected = 0;
    return selected_env_groups[static_cast<size_t>(id_group_selected)];
}

// --- Panel ---

void Generator::on_first_frame()
{
    enviroments = element().find_all<Enviroment>(plat::Hidden::Excluded);
    monsterManager = scene().find_instance<MonsterManager>();
    checked_groups = 0;
    plat::Preferences& prefs = *scene().services().prefs;
    party_lvl = prefs.get_float("PartyLevel", 1.f);
    env_sel_id = prefs.get_int("LastEnv", 0);
    if (envs_dropd) {
        // An index the options no longer have (the content changed) selects the
        // first environment, as on a first launch. Setting the value from code
        // raises no change event, so the maps stay as the scene drew them.
        if (env_sel_id < 0 || env_sel_id >= static_cast<std::int32_t>(envs_dropd->options().size()))
            env_sel_id = 0;
        envs_dropd->set_value(env_sel_id);
    }
    SetDropDownEnvNoBgChange();
    if (slider_lvl)
        slider_lvl->set_value(party_lvl);
    id_group_selected = 0;
    UpdateSliderLvlText();
}

void Generator::ToogleSliderlVL()
{
    if (slider_panel)
        slider_panel->set_shown(!slider_panel->is_shown());
    SoundController::PlaySound(soundsGame::click);
}

void Generator::UpdateSliderLvlText()
{
    if (!slider_lvl)
        return;
    const float value = slider_lvl->value();
    if (sliderlvltext)
        sliderlvltext->set_text(LevelText(value));
    party_lvl = RoundTiesToEven(value * 10.f) / 10.f;
    if (selectLabel)
        selectLabel->element().hide();
    scene().services().prefs->set_float("PartyLevel", party_lvl);
}

void Generator::SetDropDownEnv()
{
    SetDropDownEnvNoBgChange();
    ChangeMapBg();
}

void Generator::SetDropDownEnvNoBgChange()
{
    if (!envs_dropd)
        return;
    const int index = envs_dropd->value();
    const auto& options = envs_dropd->options();
    // A dropdown without options names no environment.
    env_selected = (index >= 0 && index < static_cast<int>(options.size()))
        ? options[static_cast<size_t>(index)]
        : std::string();
    env_sel_id = index;
    Log("Env. set to: " + env_selected + "," + std::to_string(index));
    scene().services().prefs->set_int("LastEnv", index);
}

void Generator::ChangeMapBg()
{
    // An option without its map keeps the pictures shown.
    if (env_sel_id < 0 || env_sel_id >= static_cast<std::int32_t>(maps_inOrder.size()))
        return;
    const std::string& map = maps_inOrder[static_cast<size_t>(env_sel_id)];
    if (preview)
        preview->set_sprite(map);
    if (bg)
        bg->set_sprite(map);
}

void Generator::ValidGenerate()
{
    Generate();
}

void Generator::Log(const std::string& line) const
{
    scene().services().log->log(line);
}
