# The product's frame and login-panel pictures, compiled in from ui/art/ (drawn by
# tools/make-vesmar-art).
set(vesmar_art_cpp "${CMAKE_BINARY_DIR}/generated/ui/VesmarArtData.cpp")
set(vesmar_art_body "")
foreach(picture IN ITEMS Frame LoginPanel)
    if(picture STREQUAL "Frame")
        set(png "${CMAKE_SOURCE_DIR}/ui/art/vesmar-frame.png")
    else()
        set(png "${CMAKE_SOURCE_DIR}/ui/art/vesmar-login-panel.png")
    endif()
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${png}")
    file(READ "${png}" hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
           "\\1\n" bytes "${bytes}")
    string(APPEND vesmar_art_body
"std::span<const std::uint8_t> VesmarArt::Embedded${picture}() {
    static constexpr std::uint8_t bytes[] = {
${bytes}};
    return bytes;
}

")
endforeach()
file(CONFIGURE OUTPUT "${vesmar_art_cpp}" @ONLY CONTENT
"// Generated from ui/art/*.png by ui/module.cmake.
#include \"ui/controls/VesmarArt.h\"

namespace Game::UI::Controls {

@vesmar_art_body@} // namespace Game::UI::Controls
")
target_sources(${target} PRIVATE "${vesmar_art_cpp}")
