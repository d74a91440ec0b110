# The constants the page and the C++ both use are written once, in
# web/services/shared.json, which the page imports as it is. This writes them
# as a C++ header for every build (native, wasm, sanitized, fuzz), at
# configure time; an edit of the JSON configures again.
set(KC_SHARED_JSON ${CMAKE_SOURCE_DIR}/web/services/shared.json)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KC_SHARED_JSON})
file(READ ${KC_SHARED_JSON} kc_shared)

string(JSON kc_max_picked GET "${kc_shared}" maxPickedBytes)
string(JSON KC_STAT_BLOCKS_RESOURCE GET "${kc_shared}" resources statBlocks)
string(JSON KC_DESCRIPTIONS_RESOURCE GET "${kc_shared}" resources descriptions)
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
# The app's languages, in the order the options offer them: tag and own name.
string(JSON KC_LANGUAGE_RESOURCE GET "${kc_shared}" resources language)
string(JSON KC_LANGUAGE_PREFERENCE GET "${kc_shared}" languagePreference)
string(JSON KC_SAVED_FIGHT GET "${kc_shared}" savedFight)
string(JSON kc_language_count LENGTH "${kc_shared}" languages)
set(kc_languages "")
math(EXPR kc_last_language "${kc_language_count} - 1")
foreach(i RANGE ${kc_last_language})
  string(JSON tag GET "${kc_shared}" languages ${i} 0)
  string(JSON own GET "${kc_shared}" languages ${i} 1)
  string(APPEND kc_languages "    { \"${tag}\", \"${own}\" },\n")
endforeach()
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
// The monsters' English descriptions, held back from the module; read, like
// the stat blocks, at the first frame.
inline constexpr const char* kDescriptionsResource = \"${KC_DESCRIPTIONS_RESOURCE}\";

// The app's languages: the tag and the language's name in itself.
struct Language {
    const char* tag;
    const char* name;
};
inline constexpr Language kLanguages[] = {
${kc_languages}};
// The text resource of the language in use, which the page fetches before the start.
inline constexpr const char* kLanguageResource = \"${KC_LANGUAGE_RESOURCE}\";
// The stored preference of a language the user picked.
inline constexpr const char* kLanguagePreference = \"${KC_LANGUAGE_PREFERENCE}\";
// The stored fight, which a start brings back; the page fetches all of the
// module before a start that finds one.
inline constexpr const char* kSavedFightKey = \"${KC_SAVED_FIGHT}\";

} // namespace shared
")
# Every target sees it: the app, the tools, the tests.
include_directories(${KC_SHARED_DIR})
# Written only when it changes, so a configure run recompiles nothing.
file(CONFIGURE OUTPUT ${KC_SHARED_DIR}/SharedConstants.h CONTENT "${kc_header}" @ONLY)
