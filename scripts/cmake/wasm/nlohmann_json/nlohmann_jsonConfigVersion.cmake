# The version is the one Debian installed.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
