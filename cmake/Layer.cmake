# The app's classes have an Android branch (run over the simulated phone) and a desktop branch
# (native camera library, standalone services). Only bridge and what stands on it differ between
# them, so a tree that builds both builds engine, platform and core (and their tests) once, and the
# upper layers once per branch: the desktop copies take the suffix _desktop there.
if(TOVIX_BOTH_BRANCHES)
    set(TOVIX_BRANCHES android desktop)
elseif(TOVIX_DESKTOP_NATIVE)
    set(TOVIX_BRANCHES desktop)
else()
    set(TOVIX_BRANCHES android)
endif()
list(GET TOVIX_BRANCHES 0 TOVIX_FIRST_BRANCH)

add_library(tovix_branch_android INTERFACE)
add_library(tovix_branch_desktop INTERFACE)
target_compile_definitions(tovix_branch_desktop INTERFACE TOVIX_DESKTOP_NATIVE=1)

# The testers' tools, as paths from a layer's root or the tests' root (a prefix of the file
# names): outside tester builds neither the layers nor their tests hold them.
set(TOVIX_TESTER_ONLY app/secret/ app/composition/SecretMenuInstaller game/stores/MockExternalAppDataStore)

# Drops the testers' tools from the list `var` of files under `root` unless this is a tester build.
function(tovix_drop_tester_only var root)
    if(NOT TOVIX_TESTER_BUILD)
        foreach(path ${TOVIX_TESTER_ONLY})
            list(FILTER ${var} EXCLUDE REGEX "^${root}/${path}")
        endforeach()
    endif()
    set(${var} ${${var}} PARENT_SCOPE)
endfunction()

# The target-name suffix of a branch's copy of an upper layer.
function(tovix_branch_suffix out branch)
    if(TOVIX_BOTH_BRANCHES AND branch STREQUAL "desktop")
        set(${out} _desktop PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# One static library per layer, made of every source under its folder, so that adding a class
# needs no build edit.
function(tovix_layer name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(folder ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    tovix_drop_tester_only(sources ${PROJECT_SOURCE_DIR})
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC tovix_options ${ARG_DEPS})
        tovix_precompile(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE tovix_options ${ARG_DEPS})
    endif()
endfunction()

# The heavy headers that most sources share are parsed once per target.
function(tovix_precompile target)
    if(TOVIX_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN} <nlohmann/json.hpp> <fmt/format.h> <memory> <string>
                                  <vector> <functional> <unordered_map> <map>)
    endif()
endfunction()

# One test executable per layer and branch; every test is registered with CTest on its own, the
# desktop copy's under the prefix "desktop." where a tree builds both.
function(tovix_layer_tests layer branch)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    tovix_drop_tester_only(sources ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT sources)
        return()
    endif()
    tovix_branch_suffix(s ${branch})
    set(prefix "")
    if(s)
        set(prefix "${branch}.")
    endif()
    set(target ${layer}_tests${s})
    if(layer MATCHES "^(engine|platform|core)$")
        set(lib ${layer})
    else()
        set(lib ${layer}${s})
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${lib} tovix_test_support${s} GTest::gtest GTest::gmock GTest::gtest_main)
    tovix_precompile(${target} <gtest/gtest.h> <gmock/gmock.h>)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_PREFIX "${prefix}"
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "TOVIX_NATIVE_LIBRARY_DIR=${CMAKE_BINARY_DIR}/platform")
endfunction()
