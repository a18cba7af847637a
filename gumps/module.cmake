# The credits window's texts compiled in from gumps/data/.
set(vesmar_credits "${CMAKE_SOURCE_DIR}/gumps/data/credits.txt")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${vesmar_credits}")
file(READ "${vesmar_credits}" VESMAR_CREDITS_TEXT)
if(VESMAR_CREDITS_TEXT MATCHES "\\)vesmar\"")
    message(FATAL_ERROR "${vesmar_credits} may not hold the text )vesmar\"")
endif()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/gumps/CreditsText.cpp" @ONLY CONTENT
"// Generated from gumps/data/credits.txt by gumps/module.cmake.
#include \"gumps/CreditsGump.h\"

std::string_view Game::UI::Gumps::CreditsGump::EmbeddedText() {
    static constexpr char text[] = R\"vesmar(@VESMAR_CREDITS_TEXT@)vesmar\";
    return std::string_view(text, sizeof text - 1);
}
")
target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/generated/gumps/CreditsText.cpp")
