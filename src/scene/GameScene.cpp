#include "scene/GameScene.h"
#include "msg/Messages.h"

#include "board/MonsterManager.h"
#include "catalogue/CharHolderComponent.h"
#include "catalogue/DataFormater.h"
#include "catalogue/Monster.h"
#include "dice/DicesCtrl.h"
#include "fight/FightKeeper.h"
#include "generator/EncounterDifficultyCtrl.h"
#include "scene/detail/Build.h"
#include "services/ShareScreenShot.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

#include <iterator>
#include <memory>
#include <optional>

namespace scene {

namespace {

// One definition per content monster, numbered in catalogue order.
std::vector<Monster*> BuildMonsterData(plat::Element& root, const content::ContentData& content)
{
    // Shown, so that the definitions take part in the lifecycle; the host does
    // not draw elements of the "data" style.
    plat::Element& holder = root.add_child("monsterData", "data");
    holder.add<CharHolderComponent>();
    std::vector<Monster*> defs;
    for (size_t i = 0; i < content.monsters.size(); ++i) {
        const content::MonsterSpec& entry = content.monsters[i];
        auto& m = holder.add_child("monster_" + std::to_string(i)).add<Monster>();
        m.id = static_cast<std::int32_t>(i);
        m.name = entry.name;
        m.ref_name = entry.ref_name;
        m.icon = entry.icon;
        m.creature_type = entry.creature_type;
        m.bonus_dmg_res = entry.bonus_dmg_res;
        // The description, a message of the catalogues by the monster's id,
        // comes at the first frame (CharHolderComponent).
        m.isUnique = entry.is_unique;
        m.isInGeneratorOnly = entry.is_in_generator_only;
        m.monsterClass = static_cast<Monster::MONSTER_CLASS>(entry.monster_class);
        m.monsterHeight = static_cast<Monster::MONSTER_HEIGHT>(entry.monster_height);
        m.animator_controller = entry.animation;
        m.armorClass = entry.armor_class;
        m.bonus_init = entry.bonus_init;
        m.testHit_bonus = entry.test_hit_bonus;
        m.min_dmg = entry.min_dmg;
        m.max_dmg = entry.max_dmg;
        m.cr = entry.cr;
        defs.push_back(&m);
    }
    return defs;
}

SoundController& BuildSoundController(plat::Element& parent)
{
    auto& sc = parent.add_child("soundController", "data").add<SoundController>();
    sc.soundSelect = { "select" };
    sc.soundDado = { "dado" };
    sc.soundClick = { "click" };
    sc.soundDamage1 = { "damage1" };
    sc.soundPageClosed = { "pageClosed" };
    sc.soundSummon = { "summon" };
    sc.soundDamage2 = { "damage2" };
    return sc;
}

// The heroes' panel, opened from the turn strip and the options, and the
// initiative option.
void BuildFightOptions(plat::Element& root, detail::Controllers& c, const detail::ToolPanelsParts& tools,
    const detail::ButtonParts& strip_heroes)
{
    PanelCtrl& panel = c.panel;
    FightKeeper& fight = c.fight;
    detail::PanelParts heroes = detail::BuildHeroesPanel(root, c);
    auto open_heroes = [&heroes = heroes.panel] {
        heroes.show();
        SoundController::PlaySound(soundsGame::click);
    };
    strip_heroes.on_click(open_heroes);
    // Heroes can join the order before the first round, from the options too.
    detail::text_button(
        tools.options.body, "heroesOptionsBt", "toggle", msg::ui::options::heroes(), detail::icons::heroes)
        .on_click(open_heroes);
    panel.stackedPanels.push_back(&heroes.panel);
    // How often the next-round button rolls initiative; stored once it is chosen.
    detail::ButtonParts initiative = detail::text_button(tools.options.body, "initiativeOptionBt", "toggle",
        msg::ui::options::initiative_every_round(), detail::icons::next_round);
    fight.view.initiative_option = initiative.caption;
    initiative.on_click([&fight] {
        fight.SetInitiativeOncePerFight(!fight.initiative_once_per_fight());
        SoundController::PlaySound(soundsGame::click);
    });
}

} // namespace

// What the parts of the build hand on to the later parts.
struct GameSceneBuilder::State {
    const content::ContentData& content;
    plat::Element& root;
    DicesCtrl& dice;
    ShareScreenShot& share;
    detail::Controllers c;
    std::optional<detail::TopBarParts> top;
    std::optional<detail::ButtonParts> strip_heroes;
    EncounterDifficultyCtrl* difficulty { nullptr };
    std::optional<detail::ToolPanelsParts> tools;
};

namespace {

using State = GameSceneBuilder::State;

// The controllers, which every other part wires to.
std::unique_ptr<State> BuildControllers(plat::Scene& scene, const content::ContentData& content)
{
    plat::Element& root = scene.root();
    root.set_style("root game");
    root.add<plat::LayoutGroup>(plat::LayoutGroup::Direction::Column);

    plat::Element& controllers = root.add_child("controllers", "data");
    auto& panel = controllers.add_child("panelCtrl").add<PanelCtrl>();
    auto& board = controllers.add_child("monsterManager").add<MonsterManager>();
    SoundController& sound = BuildSoundController(controllers);
    controllers.add_child("dataFormater").add<DataFormater>();
    auto& dice = controllers.add_child("dicesCtrl").add<DicesCtrl>();
    // The screenshot share, ending its texts with the store link; the scene's
    // options panel is its optionsPane.
    auto& share = controllers.add_child("shareScreenShot").add<ShareScreenShot>(content.links.store_page);
    panel.links = content.links;
    // The fight around the board: numbers, turns, conditions, undo, the stored copy.
    auto& fight = controllers.add_child("fightKeeper").add<FightKeeper>();

    return std::unique_ptr<State>(
        new State { content, root, dice, share, { panel, board, sound, fight, {} }, {}, {}, {}, {} });
}

void BuildMonsterDefinitions(State& s)
{
    s.c.defs = BuildMonsterData(s.root, s.content);
    s.c.board.charholdComp = s.root.find_descendant("monsterData")->get<CharHolderComponent>();
}

// The main screen, top to bottom.
void BuildMainScreen(State& s)
{
    s.top.emplace(detail::BuildTopBar(s.root, s.c));
    s.strip_heroes.emplace(detail::BuildTurnStrip(s.root, s.c));
    s.difficulty = &detail::BuildEncounterDifficulty(s.root);
    s.difficulty->heroes_at_table = [&fight = s.c.fight] { return static_cast<int>(fight.heroes().size()); };
    detail::BuildBoard(s.root, s.c);
    detail::BuildBottomBar(s.root, s.c);
}

void BuildGalleryPart(State& s)
{
    detail::BuildGallery(s.root, s.c, s.content, s.top->gallery);
}

// The panels that open over the main screen.
void BuildTools(State& s)
{
    s.tools.emplace(detail::BuildToolPanels(s.root, s.c));
    detail::BuildDiceTray(s.tools->dice.body, s.dice);
    detail::BuildCharInfo(s.tools->char_info.body, s.c, s.dice, s.top->info);
    detail::BuildConditions(s.tools->char_info.body, s.c);
    detail::BuildNumbers(s.root, s.c, *s.tools);
    BuildFightOptions(s.root, s.c, *s.tools, *s.strip_heroes);
}

void BuildLibraryAndTable(State& s)
{
    detail::BuildGenerator(s.root, s.tools->generator.body, s.c, s.content, *s.difficulty);
    detail::BuildPrepared(s.root, s.c, s.content, *s.tools);
    detail::BuildPlayerView(s.root, s.c, *s.tools);
}

void BuildMessagesAndWiring(State& s)
{
    PanelCtrl& panel = s.c.panel;
    detail::BuildMessages(s.root, s.c);
    detail::BuildTabClaim(s.root);
    // Every reference of the panel controller, from its table: a part that was
    // not built stops here, naming it.
    detail::WirePanelReferences(s.root, panel);
    detail::WatchNumbers(s.root, detail::BuildAnnouncer(s.root, panel, s.dice));
    s.share.optionsPane = panel.optionsPanel;
}

// In the order they stand in the tree; each a few milliseconds on a phone.
constexpr void (*kParts[])(State&) = {
    BuildMonsterDefinitions,
    BuildMainScreen,
    BuildGalleryPart,
    BuildTools,
    BuildLibraryAndTable,
    BuildMessagesAndWiring,
};

} // namespace

GameSceneBuilder::GameSceneBuilder(plat::Scene& scene, const content::ContentData& content)
    : m_state(BuildControllers(scene, content))
{ }

GameSceneBuilder::~GameSceneBuilder() = default;

bool GameSceneBuilder::build_next()
{
    if (m_next < std::size(kParts))
        kParts[m_next++](*m_state);
    return m_next < std::size(kParts);
}

void BuildGameScene(plat::Scene& scene, const content::ContentData& content)
{
    GameSceneBuilder builder(scene, content);
    while (builder.build_next()) { }
}

} // namespace scene
