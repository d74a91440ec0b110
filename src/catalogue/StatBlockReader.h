#pragma once

#include "catalogue/DataFormat.h"

#include <string_view>
#include <vector>

// The records of a stat-block text: a JSON object whose array "df" holds one
// object per monster. Anything that is not well-formed JSON of that shape
// gives no records.
std::vector<DataFormat> ReadStatBlocks(std::string_view text);
