# The fuzz targets (-DVESMAR_FUZZ=ON) are built in the sanitizer build under clang, on the test
# programs' own objects: the code they reach carries libFuzzer's coverage as well (fuzz/CMakeLists.txt
# says which), so one compilation serves both.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT VESMAR_SANITIZE)
    message(FATAL_ERROR "VESMAR_FUZZ needs the sanitizer build under clang: configure with -DVESMAR_SANITIZE=ON "
                        "-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()
set(VESMAR_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
# Each fuzz target reads its data files through its own copy of the file reader (fuzz/CMakeLists.txt),
# which reads into an exactly sized heap copy: the program's reader is an object of its own, left out.
set_source_files_properties("${CMAKE_SOURCE_DIR}/base/io/MMFileReader.cpp" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
