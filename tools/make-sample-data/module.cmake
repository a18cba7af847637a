# The sample game folder generator, built from the test-support game-data writer.
add_executable(make-sample-data "${CMAKE_SOURCE_DIR}/tools/make-sample-data/Main.cpp")
target_compile_options(make-sample-data PRIVATE ${VESMAR_WARNINGS})
target_link_libraries(make-sample-data PRIVATE vesmar_testsupport)
set_target_properties(make-sample-data PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
