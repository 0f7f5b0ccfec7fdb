# Our own code builds without warnings; JUCE's sources are not held to that.
function(echolith_warnings target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # The engine's loops carry GCC's hints, which Clang, the compiler of
    # the sanitizer tree, does not know.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE -Wno-unknown-pragmas)
    endif()
    if(ECHOLITH_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Most of the time of compiling one of our files goes into parsing JUCE's
# headers: a unity build compiles a target's files in batches, each batch one
# compiler run that parses the headers once. Trees that are built from
# scratch to run the tests use it; a developer's tree, which rebuilds single
# files, does not. Which files share a batch shifts whenever a file is added,
# so no two files of one target may define the same name in an anonymous
# namespace or as a file-static.
# echolith_unity_build(<target> [<batch size>], 16 files by default)
function(echolith_unity_build target)
    set(batch_size 16)
    if(ARGC GREATER 1)
        set(batch_size ${ARGV1})
    endif()
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ${ECHOLITH_UNITY_BUILD}
        UNITY_BUILD_BATCH_SIZE ${batch_size})
endfunction()

# echolith_layer_library(<target> [FOLDERS <folder>...] [EXCLUDE <folder>...]
#                        [LINKS <library>...])
#
# A layer library is every source below its folders (relative to the calling
# CMakeLists.txt; the calling folder itself when none are given) but those
# below the excluded folders (a program's entry point), and links
# the layers it may use. Headers are included from the repository's root. A
# layer with no sources yet is an interface library, so the tree configures
# at every stage.
function(echolith_layer_library target)
    cmake_parse_arguments(arg "" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
    if(NOT arg_FOLDERS)
        set(arg_FOLDERS .)
    endif()
    set(sources)
    set(headers)
    foreach(folder ${arg_FOLDERS})
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
        file(GLOB_RECURSE folder_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND sources ${folder_sources})
        list(APPEND headers ${folder_headers})
    endforeach()
    foreach(folder ${arg_EXCLUDE})
        file(GLOB_RECURSE excluded CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
        # The folder "." globs as "..././file".
        list(TRANSFORM sources REPLACE "/\\./" "/")
        list(TRANSFORM headers REPLACE "/\\./" "/")
        list(REMOVE_ITEM sources ${excluded})
        list(REMOVE_ITEM headers ${excluded})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources} ${headers})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${arg_LINKS})
        echolith_warnings(${target})
        echolith_unity_build(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${arg_LINKS})
    endif()
endfunction()
