# The fuzz build (-DVESMAR_FUZZ=ON, clang only): the whole library is compiled
# with coverage for libFuzzer and with ASan and UBSan; each fuzz/*.cpp links
# the fuzzer's own main. Data files are read into exactly sized heap copies
# instead of mappings, so that a read one byte past a file's end is caught.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VESMAR_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()
if(VESMAR_SANITIZE)
    message(FATAL_ERROR "VESMAR_FUZZ brings its own sanitizers; leave VESMAR_SANITIZE off")
endif()
# Line tables are all a crash report needs, as in the sanitizer build.
set(CMAKE_C_FLAGS_DEBUG "-g1")
set(CMAKE_CXX_FLAGS_DEBUG "-g1")
add_compile_options(-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
add_compile_definitions(VESMAR_FUZZ_BUILD=1)

# The WebSocket transport parses nothing of its own and is Boost.Beast's
# heaviest instantiation by far: built plain, it keeps the fuzz build short.
set_source_files_properties("${CMAKE_SOURCE_DIR}/network/WebSocketWrapper.cpp" PROPERTIES
    COMPILE_OPTIONS "-O0;-g0;-fno-sanitize=all")
