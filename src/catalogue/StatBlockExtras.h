#pragma once

#include "catalogue/DataFormat.h"

#include <string>

// What the full stat block's description leaves out, as a section of its own
// under it: speed, saving throws, damage vulnerabilities, resistances and
// immunities, condition immunities and languages, one line each, only those
// the record has. Empty when it has none of them.
std::string StatBlockExtrasText(const DataFormat& record);
