#pragma once

// The curated content of the app, generated at build time by tools/content_builder
// from content/*.json and the SRD data set. The scene turns these records into
// scene elements and components; nothing else reads them.

#include <string>
#include <vector>

namespace content {

// One monster definition, in catalogue order (its index is its id).
struct MonsterSpec {
    std::string name;
    std::string ref_name; // stat-block lookup name when not empty
    std::string icon; // picture id: res/pics/<icon>.svg
    std::string animation; // CSS motion: bob, sway, pulse, float, shiver, breathe
    // Lower-case SRD creature type ("beast", "undead", ...); a swarm has the type of
    // its members. For the quick filters of the monster search.
    std::string creature_type;
    int monster_class { 0 }; // MONSTER_CLASS value
    int monster_height { 3 }; // MONSTER_HEIGHT value
    int bonus_dmg_res { 0 }; // 0: the class default applies
    bool is_unique { false };
    bool is_in_generator_only { false };
    bool has_stat_block { true }; // false: the app's own monster, no SRD record
    int armor_class { 10 };
    int bonus_init { 0 };
    int test_hit_bonus { 0 };
    int min_dmg { 1 };
    int max_dmg { 1 };
    float cr { 0 };
    // Its description is the message content.desc.m<index> of the catalogues;
    // without one the definition keeps its default " ... ".
    bool has_desc { false };
};

// A challenge under 1 as the stat blocks write it ("1/8", "1/4", "1/2"), or
// nullptr for any other: the builder writes stat blocks so, the app shows
// challenges so.
inline const char* ChallengeFraction(double cr)
{
    if (cr == 0.125)
        return "1/8";
    if (cr == 0.25)
        return "1/4";
    if (cr == 0.5)
        return "1/2";
    return nullptr;
}

// A monster group (tribe): indexes into monsters.
struct GroupSpec {
    std::string name;
    std::vector<int> members;
    int filler { 0 };
};

// An environment: its dropdown text, its map picture and its groups.
struct EnvironmentSpec {
    std::string name;
    std::string map; // picture id: res/pics/<map>.svg
    std::vector<int> groups; // indexes into groups
};

// One page of the monster gallery.
struct GalleryPageSpec {
    std::string title;
    std::vector<int> monsters; // indexes into monsters
};

// The outgoing link addresses, held as settings.
struct LinkSpec {
    std::string contact_form;
    std::string social_page;
    std::string store_page;
    std::string credits_page;
    std::string companion_app_page;
    std::string web_site;
};

struct ContentData {
    std::vector<MonsterSpec> monsters;
    std::vector<GroupSpec> groups;
    std::vector<EnvironmentSpec> environments; // also the order of maps_inOrder
    std::vector<GalleryPageSpec> gallery_pages;
    LinkSpec links;
};

// The content compiled into this build.
const ContentData& BuiltinContent();

} // namespace content
