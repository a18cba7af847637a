# The crash helper: a small program that the crash-report test runs as a
# child process. It is built from tests/app/helper/ and stays out of test_app.
get_target_property(app_test_sources ${target} SOURCES)
list(FILTER app_test_sources EXCLUDE REGEX "/app/helper/")
set_property(TARGET ${target} PROPERTY SOURCES ${app_test_sources})

add_executable(vesmar_crash_helper "${CMAKE_CURRENT_SOURCE_DIR}/app/helper/CrashHelper.cpp")
target_compile_options(vesmar_crash_helper PRIVATE ${VESMAR_WARNINGS})
target_link_libraries(vesmar_crash_helper PRIVATE vesmar)
# Function names in the report's frames.
set_target_properties(vesmar_crash_helper PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(${target} vesmar_crash_helper)
target_compile_definitions(${target} PRIVATE VESMAR_CRASH_HELPER="$<TARGET_FILE:vesmar_crash_helper>")

# The make-run roads run the built program, the test shard and the room server as tools/run-client does.
add_dependencies(${target} vesmar-shard test-shard test-room-server)
target_compile_definitions(${target} PRIVATE VESMAR_TEST_SHARD="$<TARGET_FILE:test-shard>")
