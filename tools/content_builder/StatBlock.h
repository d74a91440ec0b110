#pragma once

// The stat-block resource: every SRD monster turned into a record whose keys are
// the app's stat-block fields, ready for the panel to show as it stands.

#include <nlohmann/json.hpp>

namespace builder {

// One record with every stat-block key: the six scores as integers, everything
// else as text. Missing or odd SRD fields give empty text, never an exception.
nlohmann::json stat_block(const nlohmann::json& srd_monster);

// {"df":[...]}: one record per SRD monster, in SRD order (lookups take the first
// record of a name, so the order is part of the resource).
nlohmann::json stat_library(const nlohmann::json& srd_monsters);

} // namespace builder
