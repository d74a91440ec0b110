// The encounter's difficulty on the main screen: one line under the top bar
// with the board's total XP, its band and the party it is rated for; a tap
// explains the figures. Its controller sits among the others.

#include "generator/EncounterDifficultyCtrl.h"
#include "scene/detail/Build.h"

namespace scene::detail {

EncounterDifficultyCtrl& BuildEncounterDifficulty(plat::Element& root)
{
    plat::Element* controllers = root.find_descendant("controllers");
    auto& difficulty = (controllers ? *controllers : root)
                           .add_child("encounterDifficulty", "data")
                           .add<EncounterDifficultyCtrl>();

    plat::Element& line = root.add_child("difficultyBar", "difficulty-bar");
    plat::Element& button = line.add_child("difficultyBt", "difficulty-line");
    button.add<plat::Button>().on_click([&difficulty] { difficulty.ExplainDifficulty(); });
    difficulty.boardLine = &label(button, "difficultyText", "difficulty-text");
    difficulty.boardParty = &label(button, "difficultyParty", "difficulty-party");
    difficulty.boardButton = &button;
    return difficulty;
}

} // namespace scene::detail
