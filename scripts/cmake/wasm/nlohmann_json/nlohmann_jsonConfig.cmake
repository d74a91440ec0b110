# The JSON library for the wasm build, from the copy WasmHeaders.cmake made.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KC_WASM_HEADERS})
endif()
set(nlohmann_json_FOUND TRUE)
