# Debian's header-only libraries (nlohmann-json3-dev, libstb-dev) live in
# /usr/include, which the Emscripten toolchain does not search; pointing the
# compiler there would mix the host's C library into the wasm build. So the wasm
# build copies those headers into its own tree and searches that copy.
# Included by the top-level CMakeLists.txt before its find_package calls.

set(KC_WASM_HEADERS ${CMAKE_BINARY_DIR}/third_party/include)
foreach(lib nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: scripts/build.sh installs the Debian packages")
  endif()
  file(COPY /usr/include/${lib} DESTINATION ${KC_WASM_HEADERS})
endforeach()
include_directories(SYSTEM ${KC_WASM_HEADERS})

# find_package(nlohmann_json) then finds the config beside this file.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/wasm/nlohmann_json CACHE PATH "" FORCE)
