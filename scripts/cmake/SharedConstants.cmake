# The constants the page and the C++ both use are written once, in
# web/services/shared.json, which the page imports as it is. This writes them
# as a C++ header for every build (native, wasm, sanitized, fuzz), at
# configure time; an edit of the JSON configures again.
set(KC_SHARED_JSON ${CMAKE_SOURCE_DIR}/web/services/shared.json)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KC_SHARED_JSON})
file(READ ${KC_SHARED_JSON} kc_shared)

string(JSON kc_max_picked GET "${kc_shared}" maxPickedBytes)
string(JSON KC_STAT_BLOCKS_RESOURCE GET "${kc_shared}" resources statBlocks)
string(JSON kc_orientations LENGTH "${kc_shared}" orientation)
# CMake lists the members by name: sorted by code again for the reader.
set(kc_codes "")
math(EXPR kc_last "${kc_orientations} - 1")
foreach(i RANGE ${kc_last})
  string(JSON name MEMBER "${kc_shared}" orientation ${i})
  string(JSON value GET "${kc_shared}" orientation ${name})
  list(APPEND kc_codes "${value}=${name}")
endforeach()
list(SORT kc_codes COMPARE NATURAL)
set(kc_enum "")
foreach(code IN LISTS kc_codes)
  string(REPLACE "=" ";" pair "${code}")
  list(GET pair 0 value)
  list(GET pair 1 name)
  string(APPEND kc_enum "    ${name} = ${value},\n")
endforeach()

set(KC_SHARED_DIR ${CMAKE_BINARY_DIR}/shared)
set(kc_header "// Written by scripts/cmake/SharedConstants.cmake from web/services/shared.json:
// edit that file, not this one.
#pragma once

#include <cstddef>

namespace shared {

// A picked file above this size is refused before it is read.
inline constexpr std::size_t kMaxPickedBytes = ${kc_max_picked};

// The screen's orientations, by the codes the page and C++ exchange.
enum class Orientation {
${kc_enum}};

// The stat-block library's text resource.
inline constexpr const char* kStatBlocksResource = \"${KC_STAT_BLOCKS_RESOURCE}\";

} // namespace shared
")
# Every target sees it: the app, the tools, the tests.
include_directories(${KC_SHARED_DIR})
# Written only when it changes, so a configure run recompiles nothing.
file(CONFIGURE OUTPUT ${KC_SHARED_DIR}/SharedConstants.h CONTENT "${kc_header}" @ONLY)
