# The default seasons.txt, compiled in from game/data/.
set(vesmar_default_seasons "${CMAKE_SOURCE_DIR}/game/data/seasons.txt")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${vesmar_default_seasons}")
file(READ "${vesmar_default_seasons}" VESMAR_DEFAULT_SEASONS_TEXT)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/game/DefaultSeasonsText.cpp" @ONLY CONTENT
"// Generated from game/data/seasons.txt by game/module.cmake.
#include \"game/SeasonManager.h\"

std::string_view SeasonManager::DefaultSeasonsText() {
    static constexpr char text[] = R\"vesmar(@VESMAR_DEFAULT_SEASONS_TEXT@)vesmar\";
    return std::string_view(text, sizeof text - 1);
}
")
target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/generated/game/DefaultSeasonsText.cpp")
