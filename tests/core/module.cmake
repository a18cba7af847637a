# A tiny shared library for the native-library test, built in the tree.
add_library(vesmar_test_native SHARED "${CMAKE_CURRENT_SOURCE_DIR}/core/native/TestLibrary.c")
set_target_properties(vesmar_test_native PROPERTIES PREFIX "lib" OUTPUT_NAME "vesmar_test_native")
add_dependencies(${target} vesmar_test_native)
target_compile_definitions(${target} PRIVATE VESMAR_TEST_NATIVE_LIBRARY="$<TARGET_FILE:vesmar_test_native>")
