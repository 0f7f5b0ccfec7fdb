# echolith_apply_patch(<patch> <folder>) applies a patch to the files in a
# folder only if every hunk fits exactly, and otherwise stops with the
# patch's name. GNU patch by itself applies a hunk whose lines have moved
# (an offset) or whose context has changed (fuzz), and says so only in its
# output: a JUCE that changed under a patch was patched silently at places
# nobody had read. The folder's own files are changed; the JUCE copies made
# in EcholithJuce.cmake are such folders.
#
# As a script, for the tests: cmake -DPATCH=<patch> -DDIRECTORY=<folder> -P
# EcholithApplyPatch.cmake.

function(echolith_apply_patch patch directory)
    get_filename_component(name ${patch} NAME)
    # --forward: a patch already applied is refused, never taken back.
    execute_process(
        COMMAND patch --forward --batch --fuzz=0 --no-backup-if-mismatch -p1 -d ${directory} -i ${patch}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR output MATCHES "offset|fuzz|FAILED|[Rr]eversed|[Ss]kipping")
        message(FATAL_ERROR "${name} does not apply exactly to ${directory}:\n${output}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    echolith_apply_patch(${PATCH} ${DIRECTORY})
endif()
