# Applies each patch in patches/ to a fresh copy of patches/notes.txt as the
# build applies its JUCE patches, and checks that only the one that fits to
# the line applies: cmake -DSCRATCH=<folder> -P ApplyPatchTest.cmake.

set(fixtures ${CMAKE_CURRENT_LIST_DIR}/patches)
# A folder of this run's own: two runs of the tests in one build tree would
# patch each other's copy.
string(RANDOM LENGTH 12 run)
set(SCRATCH ${SCRATCH}/${run})
set(apply ${CMAKE_CURRENT_LIST_DIR}/../../cmake/EcholithApplyPatch.cmake)

# <patch> <applies> <why>
set(cases
    "exact.patch|YES|every hunk fits"
    "moved.patch|NO|a hunk fits three lines from where it says"
    "changed.patch|NO|a line of a hunk's context is no longer there")

set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 patch)
    list(GET case 1 applies)
    list(GET case 2 why)
    file(REMOVE_RECURSE ${SCRATCH})
    file(MAKE_DIRECTORY ${SCRATCH})
    file(COPY ${fixtures}/notes.txt DESTINATION ${SCRATCH})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DPATCH=${fixtures}/${patch} -DDIRECTORY=${SCRATCH} -P ${apply}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(applies)
        file(READ ${SCRATCH}/notes.txt patched)
        file(READ ${fixtures}/expected.txt expected)
        if(NOT result EQUAL 0 OR NOT patched STREQUAL expected)
            string(APPEND failures "${patch} (${why}) should apply:\n${output}\n")
        endif()
    elseif(result EQUAL 0)
        string(APPEND failures "${patch} (${why}) applied\n")
    elseif(NOT output MATCHES "${patch} does not apply exactly")
        string(APPEND failures "${patch} (${why}) failed without naming the patch:\n${output}\n")
    endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
