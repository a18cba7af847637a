# The second player of the two-player voice tests: its own process, loading the voice library as
# the client does, with its own audio files.
add_executable(voice-second-player "${CMAKE_SOURCE_DIR}/tools/voice-second-player/Main.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp" "${CMAKE_SOURCE_DIR}/tests/voice/LeakSuppressions.cpp")
target_compile_options(voice-second-player PRIVATE ${VESMAR_WARNINGS})
target_include_directories(voice-second-player PRIVATE "${CMAKE_SOURCE_DIR}")
target_compile_definitions(voice-second-player PRIVATE VESMAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(voice-second-player PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(voice-second-player PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
