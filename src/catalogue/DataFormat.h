#pragma once

#include <cstdint>
#include <string>

// One stat block. The field names are also the keys of a record in the
// stat-block JSON, matched case-sensitively.
struct DataFormat {
    std::string name;
    std::string actions;
    std::string ac;
    std::int32_t cha { 0 };
    std::string cha_mod;
    std::int32_t con { 0 };
    std::string con_mod;
    std::string challenge;
    std::int32_t dex { 0 };
    std::string dex_mod;
    std::string hitPointes;
    std::int32_t inte { 0 };
    std::string inte_mod;
    std::string languages;
    std::int32_t str { 0 };
    std::string str_mod;
    std::string senses;
    std::string skills;
    std::string speed;
    std::string traits;
    std::int32_t wis { 0 };
    std::string wis_mod;
    std::string meta;
    std::string legend_actions;
    std::string dmg_imun;
    // Beside the panel's fields: read by the numbers of a hit and the stat
    // block's extra section.
    std::string dmg_res;
    std::string dmg_vuln;
    std::string cond_imun;
    std::string saves;

    // Whether the record had a name key at all: a nameless record never matches,
    // not even an empty name.
    bool has_name { false };
    // Whether each score was read: one whose key is absent, or that is not a
    // 32-bit integer, stays 0 and the stat block shows a dash for it.
    bool has_cha { false };
    bool has_con { false };
    bool has_dex { false };
    bool has_inte { false };
    bool has_str { false };
    bool has_wis { false };
};
