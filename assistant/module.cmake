# The script manuals compiled in from assistant/data/, one text file a language.
set(vesmar_manual_en "${CMAKE_SOURCE_DIR}/assistant/data/manual.en-US.txt")
set(vesmar_manual_pt "${CMAKE_SOURCE_DIR}/assistant/data/manual.pt-BR.txt")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${vesmar_manual_en}" "${vesmar_manual_pt}")
file(READ "${vesmar_manual_en}" VESMAR_MANUAL_EN)
file(READ "${vesmar_manual_pt}" VESMAR_MANUAL_PT)
foreach(manual IN ITEMS VESMAR_MANUAL_EN VESMAR_MANUAL_PT)
    if(${manual} MATCHES "\\)vesmar\"")
        message(FATAL_ERROR "A script manual in assistant/data/ may not hold the text )vesmar\"")
    endif()
endforeach()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/assistant/AssistantManuals.cpp" @ONLY CONTENT
"// Generated from assistant/data/manual.*.txt by assistant/module.cmake.
#include \"assistant/AssistantTexts.h\"

std::string_view AssistantTexts::EmbeddedManual(bool pt) {
    static constexpr char english[] = R\"vesmar(@VESMAR_MANUAL_EN@)vesmar\";
    static constexpr char portuguese[] = R\"vesmar(@VESMAR_MANUAL_PT@)vesmar\";
    return pt ? std::string_view(portuguese, sizeof portuguese - 1) : std::string_view(english, sizeof english - 1);
}
")
target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/generated/assistant/AssistantManuals.cpp")
