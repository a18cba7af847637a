# vesmar_add_modules(folder...): every .cpp below each existing folder becomes
# part of an OBJECT library vesmar_<folder>; all of them form `vesmar`.
# Files named Main.cpp are program entries and stay out.
set(VESMAR_WARNINGS -Wall -Wextra)

function(vesmar_add_modules)
    # The sanitizer build links some seventy benchmark and tool programs; with
    # one shared library each program is small instead of a full copy. Its test
    # programs link the same objects from a thin archive instead (vesmar_static):
    # starting a process on the shared library relocated and copied its quarter
    # gigabyte of sanitizer data, more than half a second before each test.
    set(libraries vesmar)
    if(VESMAR_SANITIZE)
        add_library(vesmar SHARED)
        add_library(vesmar_static STATIC)
        list(APPEND libraries vesmar_static)
    else()
        add_library(vesmar STATIC)
    endif()
    target_include_directories(vesmar PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
    target_link_libraries(vesmar PUBLIC vesmar_common_deps PRIVATE vesmar_platform_deps)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
        list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
        if(NOT sources)
            continue()
        endif()
        set(target vesmar_${folder})
        add_library(${target} OBJECT ${sources})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
        target_compile_options(${target} PRIVATE ${VESMAR_WARNINGS})
        target_link_libraries(${target} PUBLIC vesmar_common_deps)
        if(folder STREQUAL "platform")
            target_link_libraries(${target} PRIVATE vesmar_platform_deps)
        endif()
        if(EXISTS "${CMAKE_SOURCE_DIR}/${folder}/module.cmake")
            include("${CMAKE_SOURCE_DIR}/${folder}/module.cmake")
        endif()
        foreach(library IN LISTS libraries)
            target_sources(${library} PRIVATE $<TARGET_OBJECTS:${target}>)
            add_dependencies(${library} ${target})
        endforeach()
        set_property(GLOBAL APPEND PROPERTY VESMAR_MODULE_TARGETS ${target})
    endforeach()
    # The archive is used as the shared library is, with what the folders' module files link too.
    if(TARGET vesmar_static)
        target_include_directories(vesmar_static PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
        get_target_property(links vesmar LINK_LIBRARIES)
        get_target_property(interface vesmar INTERFACE_LINK_LIBRARIES)
        list(REMOVE_ITEM links ${interface})
        target_link_libraries(vesmar_static PUBLIC ${interface} PRIVATE ${links})
    endif()
endfunction()
