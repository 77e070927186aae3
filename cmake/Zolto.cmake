# Shared build rules: warnings, sanitizers, and the one-library-per-folder convention.

include(${CMAKE_CURRENT_LIST_DIR}/LibraryGraph.cmake)

set(ZOLTO_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# GCC 12's optimiser reports -Wrestrict and -Wmaybe-uninitialized inside inlined standard-library code
# (std::string appends, std::variant moves) where nothing is wrong; keep them visible, not fatal.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZOLTO_WARNINGS -Wno-error=restrict -Wno-error=maybe-uninitialized)
endif()
set(ZOLTO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

function(zolto_target_options target)
  target_compile_options(${target} PRIVATE ${ZOLTO_WARNINGS})
  if(ZOLTO_SANITIZE)
    target_compile_options(${target} PRIVATE ${ZOLTO_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${ZOLTO_SANITIZER_FLAGS})
  endif()
endfunction()

# Tests of a folder live in tests/<same relative path>/; they become one executable.
function(zolto_add_folder_tests target)
  if(NOT ZOLTO_BUILD_TESTS)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${rel}/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${target}_tests ${test_sources} ${PROJECT_SOURCE_DIR}/tests/ProcessDataFolder.cpp)
  target_link_libraries(${target}_tests PRIVATE ${target} zolto_test_support rapidcheck GTest::gmock_main)
  # Only the one file that needs the build folder's path names it, so the other test files compile to the
  # same objects in every clone (the compiler cache reuses them).
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/ProcessDataFolder.cpp PROPERTIES
    COMPILE_DEFINITIONS ZOLTO_TEST_DATA_ROOT="${CMAKE_BINARY_DIR}/test-data")
  zolto_target_options(${target}_tests)
  # Test code is not where the time of a test run goes, and its gmock and fixture templates are most of the
  # build's compile time: measured on the heaviest test file, -O0 compiles it 30 % faster than -O1.
  if(ZOLTO_SANITIZE)
    target_compile_options(${target}_tests PRIVATE -O0)
  endif()
  # the built-in assets, with the expectation tables that any test playing a match reads
  add_dependencies(${target}_tests zolto_assets zolto_exptables_files)
  gtest_discover_tests(${target}_tests
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ZOLTO_ASSETS_DIR=${CMAKE_BINARY_DIR}/assets" LABELS ${target})
endfunction()

# zolto_library(<target> [DEPS <targets and libraries>...])
# Builds every .cpp of the calling folder into one static library; headers are included by their
# path from the repository root ("engine/core/Task.h").
function(zolto_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  zolto_graph_add_library(${target} ${folder} ${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    zolto_target_options(${target})
    if(ZOLTO_SANITIZE)
      target_link_options(${target} INTERFACE ${ZOLTO_SANITIZER_FLAGS})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  zolto_add_folder_tests(${target})
endfunction()

# zolto_executable(<target> SOURCES ... DEPS ...)
function(zolto_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  zolto_target_options(${target})
endfunction()

# zolto_benchmark(<target> SOURCES ... DEPS ...)
function(zolto_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  zolto_target_options(${target})
  add_dependencies(${target} zolto_assets)
endfunction()
