# Read by CTest as it loads the tests (see tests/CMakeLists.txt): each test's cost, the seconds it
# takes, so that the longest start first. The build folder's own runs know them best; a test they
# have not timed takes the seconds recorded in the sanitizer build (test-costs.txt, which
# tools/test-costs records from a run), else its program's cost, set when it was discovered.
# CTest uses its own timings by itself only for a test without a cost, and every test here has one.
function(vesmar_read_test_costs file pattern name seconds)
    set(lines "")
    set(unknown "")
    if(EXISTS "${file}")
        file(STRINGS "${file}" lines)
    endif()
    foreach(line IN LISTS lines)
        # CTest's file lists the tests that failed after this line.
        if(line STREQUAL "---")
            break()
        endif()
        if(line MATCHES "${pattern}")
            set(test "${CMAKE_MATCH_${name}}")
            set_tests_properties("${test}" PROPERTIES COST "${CMAKE_MATCH_${seconds}}")
            list(FIND discovered "${test}" found)
            if(found EQUAL -1)
                string(APPEND unknown "\n  ${test}")
            endif()
        endif()
    endforeach()
    # The names of the file that no test has.
    set(unknown "${unknown}" PARENT_SCOPE)
endfunction()

# The tests that the programs' discovery has added, each program's in its <program>_TESTS. While a
# program is not built, its names are not known, and the recorded names go unchecked.
set(discovered "")
set(every_program_discovered TRUE)
foreach(program IN LISTS VESMAR_TEST_PROGRAMS)
    if(DEFINED ${program}_TESTS)
        list(APPEND discovered "${${program}_TESTS}")
    else()
        set(every_program_discovered FALSE)
    endif()
endforeach()

# "seconds name": a name that no test has is a cost that never applies, which the record names
# (tools/test-costs only ever warns of costs; they order the run, they do not fail it).
vesmar_read_test_costs("${VESMAR_RECORDED_COSTS}" "^([0-9.]+) (.+)$" 2 1)
if(unknown AND every_program_discovered)
    message(WARNING "${VESMAR_RECORDED_COSTS} names tests that no test program has; rename or remove "
                    "them:${unknown}")
endif()
# CTest's "name runs seconds", where a parameterised test's name holds spaces ("  # GetParam() =
# ..."). CTest reads such a line back as its first word, and writes that word again with no runs:
# those lines, and the names of tests that no longer exist, are passed over.
vesmar_read_test_costs("${VESMAR_MEASURED_COSTS}" "^(.+) [1-9][0-9]* ([0-9.]+(e[-+][0-9]+)?)$" 1 2)
