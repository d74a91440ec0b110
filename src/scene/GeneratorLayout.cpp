// The encounter generator: its controller with the environments and groups of
// the content, and the generator panel's body (party level, environment, map,
// generate button).

#include "catalogue/ContentTexts.h"
#include "catalogue/Monster.h"
#include "fight/FightKeeper.h"
#include "generator/EncounterDifficultyCtrl.h"
#include "generator/Enviroment.h"
#include "generator/Generator.h"
#include "generator/MGroup.h"
#include "msg/Messages.h"
#include "platform/Dropdown.h"
#include "platform/Slider.h"
#include "scene/detail/Build.h"
#include "shell/PanelCtrl.h"

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// The slider's range: a party level from 1 to 20, in tenths.
constexpr float kMinLevel = 1;
constexpr float kMaxLevel = 20;
// The map behind the panel's controls: faint, so the text stays legible.
constexpr plat::Color kBackdropTint { 0.93f, 0.89f, 0.80f, 0.10f };
constexpr plat::Color kPreviewTint { 0.93f, 0.89f, 0.80f, 1 };
// The slider's fill in the interface's accent colour.
constexpr plat::Color kLevelFill { 0.85f, 0.64f, 0.25f, 1 };

// Content indexes that point nowhere are left out, so a broken entry costs one
// member or one group, never the generator.
template <class T> T* At(const std::vector<T*>& items, int index)
{
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
}

// The generator on the controllers element, the groups under a data element of
// its own and one environment per content entry, in content order.
Generator& BuildGeneratorData(plat::Element& root, Controllers& c, const content::ContentData& content)
{
    plat::Element* controllers = root.find_descendant("controllers");
    plat::Element& e = (controllers ? *controllers : root).add_child("generator", "data");
    auto& gen = e.add<Generator>();

    plat::Element& group_data = e.add_child("generatorGroups", "data");
    std::vector<MGroup*> groups;
    for (size_t i = 0; i < content.groups.size(); ++i) {
        const content::GroupSpec& entry = content.groups[i];
        auto& g = group_data.add_child("group_" + std::to_string(i)).add<MGroup>();
        for (int member : entry.members)
            if (Monster* m = At(c.defs, member))
                g.monsters.push_back(m);
        g.filler_mst = At(c.defs, entry.filler);
        groups.push_back(&g);
    }

    for (size_t i = 0; i < content.environments.size(); ++i) {
        const content::EnvironmentSpec& entry = content.environments[i];
        auto& env = e.add_child("enviroment_" + std::to_string(i)).add<Enviroment>();
        env.name = content::EnvironmentName(entry.name);
        for (int group : entry.groups)
            if (MGroup* g = At(groups, group))
                env.possible_groups.push_back(g);
        gen.maps_inOrder.push_back(entry.map);
    }
    return gen;
}

// The level field opens the slider pop-up under it.
void BuildLevelField(plat::Element& body, Generator& gen)
{
    plat::Element& level_row = box(body, "generatorLevelRow", "generator-row", Dir::Row);
    label(level_row, "generatorLevelCaption", "generator-caption", msg::ui::generator::party_level());
    plat::Element& field = level_row.add_child("sliderlvltext", "text-button level-field");
    field.set_title(msg::ui::generator::level_field());
    field.add<plat::Button>().on_click([&gen] { gen.ToogleSliderlVL(); });
    gen.sliderlvltext = &field.add<plat::Label>("1.0");

    gen.selectLabel = &label(body, "selectLabel", "generator-prompt", msg::ui::generator::choose_level());

    plat::Element& pop_up = box(body, "slider_panel", "slider-panel", Dir::Row);
    label(pop_up, "sliderMinLabel", "slider-end", "1");
    plat::Element& slider = pop_up.add_child("slider_lvl", "level-slider");
    slider.set_title(msg::ui::generator::party_level());
    // Tenths come from rounding in the level update, not from the slider.
    gen.slider_lvl = &slider.add<plat::Slider>(kMinLevel, kMaxLevel, kMinLevel, false);
    gen.slider_lvl->set_fill(kLevelFill);
    gen.slider_lvl->on_change([&gen](float) { gen.UpdateSliderLvlText(); });
    label(pop_up, "sliderMaxLabel", "slider-end", "20");
    pop_up.hide();
    gen.slider_panel = &pop_up;
}

} // namespace

void BuildGenerator(plat::Element& root, plat::Element& body, Controllers& c,
    const content::ContentData& content, EncounterDifficultyCtrl& difficulty)
{
    Generator& gen = BuildGeneratorData(root, c, content);

    // The selected environment's map, faint behind the controls.
    plat::Element& bg = body.add_child("bg", "generator-bg");
    gen.bg = &bg.add<plat::Image>(icons::map, kBackdropTint);

    BuildLevelField(body, gen);

    // The party's size, with the level, rates the encounter; the line under it
    // says how hard a generated one would be.
    plat::Element& size_row = box(body, "partySizeRow", "generator-row", Dir::Row);
    label(size_row, "partySizeCaption", "generator-caption", msg::ui::generator::party_size());
    std::vector<std::string> sizes;
    for (int n = kMinPartySize; n <= kMaxPartySize; ++n)
        sizes.push_back(std::to_string(n));
    plat::Element& size = size_row.add_child("partySizeDropd", "env-dropdown party-size");
    size.set_title(msg::ui::generator::party_size());
    difficulty.partySizeDropd = &size.add<plat::Dropdown>(std::move(sizes));
    difficulty.partySizeDropd->set_value(kDefaultPartySize - kMinPartySize);
    difficulty.partySizeDropd->on_change(
        [&difficulty](int option) { difficulty.SetPartySize(option + kMinPartySize); });
    difficulty.aimLine = &label(body, "generatorAim", "generator-aim");

    plat::Element& env_row = box(body, "generatorEnvRow", "generator-row", Dir::Row);
    label(env_row, "generatorEnvCaption", "generator-caption", msg::ui::generator::environment());
    std::vector<std::string> names;
    for (const content::EnvironmentSpec& env : content.environments)
        names.push_back(content::EnvironmentName(env.name));
    plat::Element& dropdown = env_row.add_child("envs_dropd", "env-dropdown");
    dropdown.set_title(msg::ui::generator::environment());
    gen.envs_dropd = &dropdown.add<plat::Dropdown>(std::move(names));
    gen.envs_dropd->on_change([&gen](int) { gen.SetDropDownEnv(); });

    plat::Element& preview = body.add_child("preview", "map-preview");
    gen.preview = &preview.add<plat::Image>(icons::map, kPreviewTint);

    // The panel closes on generate, so the new encounter is what the user sees.
    PanelCtrl& panel = c.panel;
    text_button(body, "generateBt", "generate", msg::ui::generator::generate(), icons::generator)
        .on_click(c.fight.Step("generated encounter", [&gen, &panel] {
            gen.ValidGenerate();
            if (panel.generatorPanel)
                panel.generatorPanel->hide();
        }));
}

} // namespace scene::detail
