# A tree that runs only some tests (the ThreadSanitizer tree runs the tests of
# what several threads share) need not compile the rest. ECHOLITH_TEST_FILTER
# takes the same patterns as --gtest_filter ("Suite*:*Name*", no negative
# part); a test executable then compiles only the files that define a
# matching test, and the files that define no test at all (helpers).
# The executable must still be run with that --gtest_filter.
set(ECHOLITH_TEST_FILTER "" CACHE STRING
    "Compile only the test files with a test matching these --gtest_filter patterns")

if(ECHOLITH_TEST_FILTER MATCHES "-")
    message(FATAL_ERROR "ECHOLITH_TEST_FILTER takes no negative patterns: ${ECHOLITH_TEST_FILTER}")
endif()

# echolith_select_test_sources(VAR): keeps in the list VAR the sources that
# ECHOLITH_TEST_FILTER needs; without a filter, all of them.
function(echolith_select_test_sources var)
    if(NOT ECHOLITH_TEST_FILTER)
        return()
    endif()
    string(REPLACE "." "\\." pattern "${ECHOLITH_TEST_FILTER}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    string(REPLACE "?" "." pattern "${pattern}")
    string(REPLACE ":" "|" pattern "${pattern}")
    set(pattern "^(${pattern})$")

    set(selected)
    foreach(source ${${var}})
        # A test added to a file must be able to select it.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(STRINGS ${source} declarations REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\(")
        set(keep TRUE)
        if(declarations)
            set(keep FALSE)
        endif()
        foreach(declaration ${declarations})
            if(declaration MATCHES "\\([ \t]*([A-Za-z0-9_]+)[ \t]*,[ \t]*([A-Za-z0-9_]+)")
                if("${CMAKE_MATCH_1}.${CMAKE_MATCH_2}" MATCHES "${pattern}")
                    set(keep TRUE)
                endif()
            else()
                # A declaration split over lines: keep the file rather than lose a test.
                set(keep TRUE)
            endif()
        endforeach()
        if(keep)
            list(APPEND selected ${source})
        endif()
    endforeach()
    set(${var} ${selected} PARENT_SCOPE)
endfunction()
