# The local test shard as a program, built from the test-support login and game server.
add_executable(test-shard "${CMAKE_SOURCE_DIR}/tools/test-shard/Main.cpp")
target_compile_options(test-shard PRIVATE ${VESMAR_WARNINGS})
# The room server's tokens, for the voice room it hands out.
target_link_libraries(test-shard PRIVATE vesmar_testsupport vesmar_roomserver)
set_target_properties(test-shard PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
