# Fails when an include points up the folder order, when two types of different folders include
# each other, when two concerns of base/ include each other (the data-file manager sits above the
# loaders, which sit above the file containers), when the voice library includes more of the client than core/ and platform/, or
# when an SDL, GL or FAudio header is included outside platform/. Run as a test:
# cmake -DROOT=<source dir> -P CheckLayers.cmake
#
# The order, low to high; a file may include from its own level or below.
set(VESMAR_LAYERS
    core platform base config network render game ui scenes gumps login features assistant
    packets snapshot app)

cmake_policy(SET CMP0057 NEW)

if(NOT ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()

function(vesmar_layer_of path out)
    set(rank 0)
    foreach(layer IN LISTS VESMAR_LAYERS)
        if(path MATCHES "^${layer}/")
            set(${out} ${rank} PARENT_SCOPE)
            return()
        endif()
        math(EXPR rank "${rank} + 1")
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

# The folder a type belongs to for the circle rule: its layer, except that base/ counts by
# concern (base/files, base/art, ...), whose loaders must not reach back into their manager.
function(vesmar_folder_of path out)
    if(path MATCHES "^(base/[^/]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    elseif(path MATCHES "^([^/]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

set(failures "")
set(sources "")
foreach(layer IN LISTS VESMAR_LAYERS)
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp" "${ROOT}/${layer}/*.c")
    list(APPEND sources ${found})
endforeach()
# The voice library is its own library: of the client it may include only core/ and platform/.
file(GLOB_RECURSE voice_sources RELATIVE "${ROOT}" "${ROOT}/voice/*.h" "${ROOT}/voice/*.cpp" "${ROOT}/voice/*.c")
foreach(source IN LISTS voice_sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(target "${CMAKE_MATCH_1}")
            if(NOT target MATCHES "^(core|platform|voice)/")
                string(APPEND failures "${source}: includes ${target}; the voice library uses only core/ and platform/\n")
            endif()
        endif()
    endforeach()
endforeach()
list(APPEND sources ${voice_sources})
file(GLOB_RECURSE others RELATIVE "${ROOT}" "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/bench/*.h"
     "${ROOT}/bench/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp" "${ROOT}/fuzz/*.h" "${ROOT}/fuzz/*.cpp")
list(APPEND sources ${others})
list(REMOVE_DUPLICATES sources)

# Edges between types (a .h and its .cpp are one type), for the circle rule: "from>to"; and
# between the concerns of base/, with the first file that makes each.
set(edges "")
set(concern_edges "")
foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    vesmar_layer_of("${source}" own)
    string(REGEX REPLACE "\\.[^./]+$" "" own_type "${source}")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*<(SDL|GL/|EGL/|epoxy/|FAudio|F3D)")
            if(NOT source MATCHES "^platform/")
                string(APPEND failures "${source}: ${line} (SDL, GL and FAudio stay inside platform/)\n")
            endif()
        elseif(own GREATER_EQUAL 0 AND line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(target "${CMAKE_MATCH_1}")
            vesmar_layer_of("${target}" theirs)
            if(theirs GREATER own)
                string(APPEND failures "${source}: includes ${target}, which lies above it\n")
            endif()
            string(REGEX REPLACE "\\.[^./]+$" "" target_type "${target}")
            vesmar_folder_of("${source}" own_folder)
            vesmar_folder_of("${target}" their_folder)
            if(theirs GREATER_EQUAL 0 AND NOT own_folder STREQUAL their_folder)
                list(APPEND edges "${own_type}>${target_type}")
                if(own_folder MATCHES "^base/" AND their_folder MATCHES "^base/")
                    string(REPLACE "/" "_" concern_key "${own_folder}>${their_folder}")
                    if(NOT "${own_folder}>${their_folder}" IN_LIST concern_edges)
                        list(APPEND concern_edges "${own_folder}>${their_folder}")
                        set(concern_via_${concern_key} "${source} includes ${target}")
                    endif()
                endif()
            endif()
        endif()
    endforeach()
endforeach()

list(REMOVE_DUPLICATES edges)
foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    if(from STRLESS to AND "${to}>${from}" IN_LIST edges)
        string(APPEND failures "${from} and ${to} include each other across folders\n")
    endif()
endforeach()

foreach(edge IN LISTS concern_edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    if(from STRLESS to AND "${to}>${from}" IN_LIST concern_edges)
        string(REPLACE "/" "_" there "${from}>${to}")
        string(REPLACE "/" "_" back "${to}>${from}")
        string(APPEND failures "${from} and ${to} include each other (${concern_via_${there}}; "
                               "${concern_via_${back}})\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "Includes against the folder order:\n${failures}")
endif()
list(LENGTH sources count)
message(STATUS "Folder order holds in ${count} files")
