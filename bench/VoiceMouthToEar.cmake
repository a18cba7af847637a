# The mouth-to-ear benchmark runs the room client against the loopback room server, with the
# client core's add-on beside the voice library.
if(NOT TARGET vesmar_roomserver)
    include("${CMAKE_SOURCE_DIR}/tools/test-room-server/module.cmake")
endif()
target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/voice/LeakSuppressions.cpp")
target_link_libraries(${target} PRIVATE vesmar_voice_internal vesmar_roomserver)
target_compile_definitions(${target} PRIVATE
    VESMAR_VOICE_LIBRARY="$<TARGET_FILE:vesmar_voice>" VESMAR_LIVEKIT_ADDON="${VESMAR_LIVEKIT_ADDON_NAME}")
add_dependencies(${target} vesmar_voice)
