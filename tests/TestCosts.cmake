# Read by CTest as it loads the tests (see tests/CMakeLists.txt): each test's cost, the seconds it
# takes, so that the longest start first. The build folder's own runs know them best; a test they
# have not timed takes the seconds recorded in the sanitizer build (test-costs.txt, which
# tools/test-costs records from a run), else its program's cost, set when it was discovered.
# CTest uses its own timings by itself only for a test without a cost, and every test here has one.
function(vesmar_read_test_costs file pattern name seconds)
    if(NOT EXISTS "${file}")
        return()
    endif()
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
        # CTest's file lists the tests that failed after this line.
        if(line STREQUAL "---")
            break()
        endif()
        if(line MATCHES "${pattern}")
            set_tests_properties("${CMAKE_MATCH_${name}}" PROPERTIES COST "${CMAKE_MATCH_${seconds}}")
        endif()
    endforeach()
endfunction()

# "seconds name", and CTest's "name runs seconds" (a name that no longer exists is passed over).
vesmar_read_test_costs("${VESMAR_RECORDED_COSTS}" "^([0-9.]+) (.+)$" 2 1)
vesmar_read_test_costs("${VESMAR_MEASURED_COSTS}" "^([^ ]+) [1-9][0-9]* ([0-9.]+)$" 1 2)
