#pragma once

#include "prepared/PreparedFile.h"

#include <cstddef>
#include <string>
#include <vector>

// What an imported file does to the creatures and encounters already kept. A
// record the same as one kept is already there; a new one joins; one whose id
// (a creature) or name (an encounter) is taken by a different record joins
// beside it, never over it: renamed "Name (2)", a creature under a new id that
// the file's encounters follow. An old backup imported again so never takes
// back later edits.
namespace prepared {

struct ImportPlan {
    File added; // what joins the lists, renamed where it had to be
    std::vector<std::string> renamed; // the names the renamed records took, in file order
    std::size_t same_creatures { 0 };
    std::size_t same_encounters { 0 };
};

ImportPlan PlanImport(const File& file, const std::vector<creatures::Creature>& kept,
    const std::vector<Encounter>& kept_encounters);

// name + " (n)" within max bytes, the name cut at a whole character when it must be.
std::string Numbered(const std::string& name, int n, std::size_t max);

} // namespace prepared
