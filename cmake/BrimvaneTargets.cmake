# Shared compile settings and the helpers that declare the project's targets.
# Sources are picked up by glob, so adding a file to a library's folder needs no
# CMake edit (CONFIGURE_DEPENDS re-runs the glob on every build).

add_library(bv_options INTERFACE)
target_compile_options(bv_options INTERFACE -Wall -Wextra)
target_compile_definitions(bv_options INTERFACE QT_NO_KEYWORDS)
if(BV_WERROR)
  target_compile_options(bv_options INTERFACE -Werror)
endif()
# GCC 12 (Debian 12's compiler) reports "literal" + std::string&& as an overlapping memcpy of
# exabytes once it inlines at -O2 and above (GCC bug 105329, a false positive inside libstdc++).
# Only optimised builds see it; later GCC versions keep the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(bv_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(BV_SANITIZE)
  target_compile_options(bv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(bv_options INTERFACE -fsanitize=address,undefined)
endif()

# The shared reference data lives beside the project (../shared/fixtures). Worktrees and clones
# that sit deeper find it by walking up; BV_SHARED_FIXTURES_DIR overrides the search.
set(BV_SHARED_FIXTURES_DIR "$ENV{BV_SHARED_FIXTURES_DIR}" CACHE PATH "Folder of the shared reference fixtures")
if(NOT BV_SHARED_FIXTURES_DIR)
  set(dir "${PROJECT_SOURCE_DIR}")
  foreach(i RANGE 4)
    get_filename_component(dir "${dir}/.." ABSOLUTE)
    if(EXISTS "${dir}/shared/fixtures")
      set(BV_SHARED_FIXTURES_DIR "${dir}/shared/fixtures")
      break()
    endif()
  endforeach()
  # A clone made elsewhere on the development machine (CI clones into a folder of its own) finds
  # the workplace's copy.
  if(NOT BV_SHARED_FIXTURES_DIR AND EXISTS "/work/shared/fixtures")
    set(BV_SHARED_FIXTURES_DIR "/work/shared/fixtures")
  endif()
  if(NOT BV_SHARED_FIXTURES_DIR)
    set(BV_SHARED_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures")
    message(WARNING "Shared fixtures not found next to the project; tests that need them will fail. "
                    "Set BV_SHARED_FIXTURES_DIR.")
  endif()
endif()

# bv_batch_sources(<target>): with BV_UNITY, batches of the target's sources compile as one: far
# less header parsing and template instantiation in a clean build. A batch includes its sources, so
# file-local helpers of two files in one batch must not share a name, and a type in one file's
# anonymous namespace looks to GCC like a header type; that warning (GCC only) says nothing about the
# sources themselves.
function(bv_batch_sources name)
  if(BV_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# bv_add_library(<name> DIR <folder> DEPS <targets...>)
function(bv_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp" "${ARG_DIR}/*.h")
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    # A library whose first file has not been written yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE bv_options ${ARG_DEPS})
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp" "${ARG_DIR}/*.h")
  add_library(${name} STATIC ${srcs})
  bv_batch_sources(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC bv_options ${ARG_DEPS})
endfunction()

# bv_add_tests(<name> DIR <folder> DEPS <targets...>): one test program per folder of tests,
# each test registered with CTest so that CTest runs them in parallel.
function(bv_add_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*_test.cpp" "${ARG_DIR}/*_test.h")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  bv_batch_sources(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} bv_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BV_SHARED_FIXTURES="${BV_SHARED_FIXTURES_DIR}"
    BV_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    BV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
