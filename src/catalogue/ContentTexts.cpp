/*
 * Turns the English names written in the content into the text to display. Each public function
 * passes its own table, the name as key and a ready-made fallback to one shared search, which
 * calls the message function of the matching row or returns the fallback. The tables are constant
 * and hold functions instead of finished texts, so a text is asked for at every call and none is
 * kept here.
 */
#include "catalogue/ContentTexts.h"

#include "msg/Messages.h"

namespace content {

namespace {

// One row of a table. The key views a string literal, which lives as long as the program, so the
// row owns nothing and needs no cleanup.
struct Entry {
    std::string_view english;
    std::string (*shown)();
};

const Entry kEnvironments[] = {
    { "Forest", msg::content::env_forest },
    { "Grassland", msg::content::env_grassland },
    { "Hill", msg::content::env_hill },
    { "Mountain", msg::content::env_mountain },
    { "Swamp", msg::content::env_swamp },
    { "Coast", msg::content::env_coast },
    { "Desert", msg::content::env_desert },
    { "Arctic", msg::content::env_arctic },
    { "Underdark", msg::content::env_underdark },
    { "Urban", msg::content::env_urban },
};

// Kept apart from the environments because the same English may stand in both: "Underdark" is a
// key in each table and leads to a different message.
const Entry kPages[] = {
    { "Goblins, Orcs and Raiders", msg::content::page_goblins_orcs_and_raiders },
    { "Outlaws and Cultists", msg::content::page_outlaws_and_cultists },
    { "Soldiers and Shapechangers", msg::content::page_soldiers_and_shapechangers },
    { "Townsfolk and Tame Beasts", msg::content::page_townsfolk_and_tame_beasts },
    { "Underdark", msg::content::page_underdark },
    { "Aberrations and Oozes", msg::content::page_aberrations_and_oozes },
    { "Lurkers and Minions", msg::content::page_lurkers_and_minions },
    { "Undead", msg::content::page_undead },
    { "Lords of the Dead", msg::content::page_lords_of_the_dead },
    { "Beasts", msg::content::page_beasts },
    { "Vermin and Swamp Beasts", msg::content::page_vermin_and_swamp_beasts },
    { "Great Beasts", msg::content::page_great_beasts },
    { "Beasts of Field and Forest", msg::content::page_beasts_of_field_and_forest },
    { "Birds and Bats", msg::content::page_birds_and_bats },
    { "Crawlers and Creepers", msg::content::page_crawlers_and_creepers },
    { "Swarms and Vermin", msg::content::page_swarms_and_vermin },
    { "Ponds and Shallows", msg::content::page_ponds_and_shallows },
    { "Under the Waves", msg::content::page_under_the_waves },
    { "Monstrosities", msg::content::page_monstrosities },
    { "Fearsome Monstrosities", msg::content::page_fearsome_monstrosities },
    { "Colossal Monsters", msg::content::page_colossal_monsters },
    { "Giants", msg::content::page_giants },
    { "Demons", msg::content::page_demons },
    { "Devils", msg::content::page_devils },
    { "Elementals", msg::content::page_elementals },
    { "Genies and Celestials", msg::content::page_genies_and_celestials },
    { "Constructs", msg::content::page_constructs },
    { "Fey and Plants", msg::content::page_fey_and_plants },
    { "Young Dragons", msg::content::page_young_dragons },
    { "Young Metallic Dragons", msg::content::page_young_metallic_dragons },
    { "Adult Dragons", msg::content::page_adult_dragons },
    { "Ancient Dragons", msg::content::page_ancient_dragons },
};

// These keys are lower-case, unlike those of the other tables, so the type has to be looked up as
// it came and not in its capitalised form.
const Entry kTypes[] = {
    { "aberration", msg::content::type_aberration },
    { "beast", msg::content::type_beast },
    { "celestial", msg::content::type_celestial },
    { "construct", msg::content::type_construct },
    { "dragon", msg::content::type_dragon },
    { "elemental", msg::content::type_elemental },
    { "fey", msg::content::type_fey },
    { "fiend", msg::content::type_fiend },
    { "giant", msg::content::type_giant },
    { "humanoid", msg::content::type_humanoid },
    { "monstrosity", msg::content::type_monstrosity },
    { "ooze", msg::content::type_ooze },
    { "plant", msg::content::type_plant },
    { "undead", msg::content::type_undead },
};

const Entry kCredits[] = {
    { "Pictures", msg::content::credits_pictures },
    { "Stat blocks", msg::content::credits_stat_blocks },
    { "Experience points by challenge", msg::content::credits_experience_points_by_challenge },
    { "Encounter budget", msg::content::credits_encounter_budget },
    { "The app's own tables", msg::content::credits_the_app_s_own_tables },
};

// The size N is deduced from the array, so a new row needs no count changed elsewhere. Keys are
// compared exactly, capitals included, and the first match wins, so a second row with the same key
// would never be reached.
template <std::size_t N> std::string Look(const Entry (&table)[N], std::string_view key, std::string fallback)
{
    for (const Entry& e : table)
        if (e.english == key)
            return e.shown();
    return fallback;
}

} // namespace

std::string EnvironmentName(std::string_view english)
{
    return Look(kEnvironments, english, std::string(english));
}

std::string GalleryPageTitle(std::string_view english)
{
    return Look(kPages, english, std::string(english));
}

std::string CreatureTypeName(std::string_view type)
{
    std::string shown(type);
    // The empty check must come first, as there is no first letter to read otherwise. Only a to z
    // is changed: "ooze" becomes "Ooze", while a capital, a digit or a byte beyond ASCII stays as
    // it is.
    if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z')
        shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
    // The capitalised copy serves only as the fallback: a type without a row, such as "swarm",
    // shows as "Swarm".
    return Look(kTypes, type, shown);
}

std::string CreditsHeading(std::string_view english)
{
    return Look(kCredits, english, std::string(english));
}

} // namespace content
