# The eight embedded sprite fonts, made at build time from the DejaVu fonts of fonts-dejavu-core by
# tools/SpriteFontGen.cpp (FreeType glyphs, DXT3 sheets, XNB files) and compiled into vesmar_render.
add_executable(vesmar_spritefontgen "${CMAKE_SOURCE_DIR}/tools/SpriteFontGen.cpp")
target_compile_options(vesmar_spritefontgen PRIVATE ${VESMAR_WARNINGS})
target_link_libraries(vesmar_spritefontgen PRIVATE Freetype::Freetype)

find_path(VESMAR_DEJAVU_DIR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)
set(vesmar_sprite_fonts_cpp "${CMAKE_BINARY_DIR}/generated/render/EmbeddedSpriteFonts.cpp")
add_custom_command(
    OUTPUT "${vesmar_sprite_fonts_cpp}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/generated/render"
    COMMAND vesmar_spritefontgen --fonts "${VESMAR_DEJAVU_DIR}" --out "${vesmar_sprite_fonts_cpp}"
    DEPENDS vesmar_spritefontgen "${VESMAR_DEJAVU_DIR}/DejaVuSans.ttf" "${VESMAR_DEJAVU_DIR}/DejaVuSans-Bold.ttf"
            "${VESMAR_DEJAVU_DIR}/DejaVuSerif.ttf" "${VESMAR_DEJAVU_DIR}/DejaVuSansMono.ttf"
    COMMENT "Making the embedded sprite fonts"
    VERBATIM)
target_sources(${target} PRIVATE "${vesmar_sprite_fonts_cpp}")
