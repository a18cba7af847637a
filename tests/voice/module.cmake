# test_voice links the voice library's internal code, not the client: the voice library is built
# apart from the windows. The C-only caller loads the real shared library.
set_property(TARGET ${target} PROPERTY LINK_LIBRARIES vesmar_voice_internal vesmar_roomserver OpenSSL::SSL OpenSSL::Crypto GTest::gtest_main GTest::gtest
    ${CMAKE_DL_LIBS})
file(GLOB voice_c_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/voice/*.c")
target_sources(${target} PRIVATE ${voice_c_sources})
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
target_compile_definitions(${target} PRIVATE
    VESMAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VESMAR_VOICE_LIBRARY="$<TARGET_FILE:vesmar_voice>"
    VESMAR_LIVEKIT_ADDON="${VESMAR_LIVEKIT_ADDON_NAME}")
add_dependencies(${target} vesmar_voice)
include("${CMAKE_SOURCE_DIR}/tools/voice-second-player/module.cmake")
target_compile_definitions(${target} PRIVATE VESMAR_VOICE_SECOND_PLAYER="$<TARGET_FILE:voice-second-player>")
add_dependencies(${target} voice-second-player)
