# The Secret Service back end of the saved-password store, and the reserved
# names of character creation compiled in from login/data/.
target_link_libraries(${target} PRIVATE vesmar_secret_deps)
target_link_libraries(vesmar PRIVATE vesmar_secret_deps)

set(vesmar_reserved_names "${CMAKE_SOURCE_DIR}/login/data/vesmar.reserved-names.txt")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${vesmar_reserved_names}")
file(READ "${vesmar_reserved_names}" VESMAR_RESERVED_NAMES_TEXT)
if(VESMAR_RESERVED_NAMES_TEXT MATCHES "\\)vesmar\"")
    message(FATAL_ERROR "${vesmar_reserved_names} may not hold the text )vesmar\"")
endif()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/login/VesmarReservedNamesText.cpp" @ONLY CONTENT
"// Generated from login/data/vesmar.reserved-names.txt by login/module.cmake.
#include \"login/VesmarReservedNames.h\"

std::string_view VesmarReservedNames::EmbeddedText() {
    static constexpr char text[] = R\"vesmar(@VESMAR_RESERVED_NAMES_TEXT@)vesmar\";
    return std::string_view(text, sizeof text - 1);
}
")
target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/generated/login/VesmarReservedNamesText.cpp")

# The set-up screen's TrueType faces, read from the installed font packages when the screen loads.
find_file(VESMAR_SETUP_TITLE_FONT EBGaramond12-Regular.ttf PATHS /usr/share/fonts/truetype/ebgaramond REQUIRED NO_DEFAULT_PATH)
find_file(VESMAR_SETUP_BODY_FONT OpenSans-Regular.ttf PATHS /usr/share/fonts/truetype/open-sans REQUIRED NO_DEFAULT_PATH)
find_file(VESMAR_SETUP_BUTTON_FONT OpenSans-Bold.ttf PATHS /usr/share/fonts/truetype/open-sans REQUIRED NO_DEFAULT_PATH)
set_source_files_properties("${CMAKE_SOURCE_DIR}/login/VesmarSetupScene.cpp" PROPERTIES COMPILE_DEFINITIONS
    "VESMAR_SETUP_TITLE_FONT=\"${VESMAR_SETUP_TITLE_FONT}\";VESMAR_SETUP_BODY_FONT=\"${VESMAR_SETUP_BODY_FONT}\";VESMAR_SETUP_BUTTON_FONT=\"${VESMAR_SETUP_BUTTON_FONT}\"")
