#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Dropdown;
class Element;
class Image;
class Label;
class Slider;
} // namespace plat

class Enviroment;
class MGroup;
class MonsterManager;

// The encounter generator and its panel. A run clears the board and fills it
// with monsters of one group of the selected environment whose challenge
// ratings fit a budget drawn from the party level; when an attempt places
// nothing it moves on to the environment's next group. Every decision goes to
// the debug log. The panel sets the party level and the environment and keeps
// both in the preference store.
class Generator : public plat::Component {
public:
    KC_COMPONENT(Generator, plat::Component)
    // --- Generation ---
    // One run: clears the board, draws a margin and a group, refills the board,
    // then plays the click sound.
    void Generate();
    // Takes the groups of the environment named env_selected (the last match wins).
    void SelectGroupFromEnviroment();
    // One attempt with monsterGroup; calls itself once per group change.
    void GenerateUsingGroup(float margin);
    // True once every group of the environment had its attempt; then the count restarts.
    bool HasTriedAllGroups();
    // The environment's group after the current one, wrapping around; counts it tried.
    MGroup* NextMonsterGroupInEnv();

    // --- Panel controls ---
    // The level field: opens or closes the slider pop-up, with the click sound.
    void ToogleSliderlVL();
    // The slider's change: shows the level, takes it to a tenth and stores it.
    void UpdateSliderLvlText();
    // The dropdown's change: takes and stores the environment, shows its map.
    void SetDropDownEnv();
    // The generate button.
    void ValidGenerate();

    // Shown when a run leaves the board empty (in English; msg::generator::no_enemies).
    static constexpr const char* kNoEnemiesText = "The party of heroes didn't encounter enemies ...";

    std::vector<Enviroment*> enviroments;
    float party_lvl { 1 };
    MGroup* monsterGroup { nullptr };
    bool boss_requested { false };
    float margin_lvl { 0 };
    plat::Dropdown* envs_dropd { nullptr };
    plat::Slider* slider_lvl { nullptr };
    plat::Element* slider_panel { nullptr };
    plat::Label* sliderlvltext { nullptr };
    plat::Label* selectLabel { nullptr };
    std::string env_selected;

private:
    std::int32_t env_sel_id { 0 };
    std::int32_t checked_groups { 0 };
    std::int32_t id_group_selected { 0 };
    // Runs since the process started; every third run opens with a boss attempt.
    std::int32_t n_generations { 0 };
    MonsterManager* monsterManager { nullptr };

public:
    std::vector<MGroup*> selected_env_groups;
    plat::Image* bg { nullptr };
    plat::Image* preview { nullptr };
    // One map picture per dropdown option, in option order.
    std::vector<std::string> maps_inOrder;

private:
    // The start sequence, before the first frame: collects the active
    // environments under this element, finds the board, restores the stored
    // level and environment into the controls without changing the maps.
    void on_first_frame() override;

    // SetDropDownEnv without the map change.
    void SetDropDownEnvNoBgChange();
    void ChangeMapBg();
    // Tops the total up with the group's filler once every member was rejected.
    float PlaceCandidates(float target, float lower, float upper);
    void FillWithLowestCr(float& total, float target);
    void Log(const std::string& line) const;
};
