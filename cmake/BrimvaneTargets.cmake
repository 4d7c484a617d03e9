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
# lld links the programs (large with debug information, some thirty of them) several times faster than
# the default linker; without it (package lld) the default one does.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" BV_HAVE_LLD)
if(BV_HAVE_LLD)
  target_link_options(bv_options INTERFACE -fuse-ld=lld)
endif()
if(BV_SANITIZE)
  target_compile_options(bv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(bv_options INTERFACE -fsanitize=address,undefined)
endif()

# The shared reference data (tests that compare with published results read it) is not part of
# the repository: it lives beside the project, in ../shared/fixtures, or where BV_SHARED_FIXTURES_DIR
# says. A git worktree also looks beside its main checkout. Without it those tests are skipped, each
# naming the file it misses.
set(BV_SHARED_FIXTURES_DIR "$ENV{BV_SHARED_FIXTURES_DIR}" CACHE PATH "Folder of the shared reference fixtures")
if(NOT BV_SHARED_FIXTURES_DIR)
  set(checkouts "${PROJECT_SOURCE_DIR}")
  find_package(Git QUIET)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-common-dir
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE common_dir
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_result)
    if(git_result EQUAL 0 AND common_dir)
      get_filename_component(main_checkout "${common_dir}" DIRECTORY)
      list(APPEND checkouts "${main_checkout}")
    endif()
  endif()
  foreach(dir IN LISTS checkouts)
    get_filename_component(candidate "${dir}/../shared/fixtures" ABSOLUTE)
    if(EXISTS "${candidate}")
      set(BV_SHARED_FIXTURES_DIR "${candidate}")
      break()
    endif()
  endforeach()
  if(NOT BV_SHARED_FIXTURES_DIR)
    get_filename_component(BV_SHARED_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures" ABSOLUTE)
    message(STATUS "Shared reference fixtures not found beside the project (${BV_SHARED_FIXTURES_DIR}): the tests "
                   "that need them will be skipped. Set BV_SHARED_FIXTURES_DIR to run them.")
  endif()
endif()

# bv_batch_sources(<target>): with BV_UNITY, batches of the target's sources compile as one: far
# less header parsing and template instantiation in a clean build. A batch includes its sources, so
# file-local helpers of two files in one batch must not share a name, and a type in one file's
# anonymous namespace looks to GCC like a header type; that warning (GCC only) says nothing about the
# sources themselves.
# Each batch pays once for parsing the Qt and library headers and for instantiating their templates, which
# costs as much as compiling several of our sources: batches of 32 cost about half of what batches of 8 do.
function(bv_batch_sources name)
  if(BV_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 32)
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
