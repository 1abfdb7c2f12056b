# Shared build helpers: libraries from a folder's sources, tests and benchmarks.
include(GoogleTest)

# Two precompiled headers, one of the standard headers most files include and one of those and
# nlohmann/json, whose parsing is a third of a typical file's compile time; every target reuses
# one of them (chainpaw_use_pch), so every target must keep the global compile flags. A file that
# sees json.hpp pays about 0.7 s for it even when it uses no JSON (its string literal operator
# instantiates the whole parser), so targets whose files mostly use no JSON take the standard
# one. The JSON header also declares json's parser and serializer compiled once in platform_json,
# which every target built with it links. GCC only: the fuzz build (clang) parses the headers as
# written, which also keeps each file's own includes complete.
option(CHAINPAW_PCH "Precompile the standard and JSON headers" ON)
if(CHAINPAW_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # ccache caches the precompiled header and the files that use it only when told to take
  # the header's own macros and timestamps as they are.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  # Every file compiles as threaded code (-pthread defines _REENTRANT, a no-op for glibc with
  # _GNU_SOURCE), so the one header fits the files that use threads, SDL or librsvg and those that do not.
  add_compile_options(-pthread)
  set(standard_headers <algorithm> <filesystem> <functional> <map> <memory> <optional> <span> <sstream>
      <string> <string_view> <unordered_map> <vector>)
  foreach(pch IN ITEMS chainpaw_pch chainpaw_pch_std)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${pch}.cpp CONTENT "// Owner of a shared precompiled header.\n")
    add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/${pch}.cpp)
  endforeach()
  target_precompile_headers(chainpaw_pch PRIVATE ${standard_headers}
    ${CMAKE_SOURCE_DIR}/src/platform/json/JsonInstances.h)
  target_precompile_headers(chainpaw_pch_std PRIVATE ${standard_headers})
  # Without a precompiled header it parses json itself, so it starts at once; defined here, it
  # comes first in the build file, ready before the first program links.
  add_library(platform_json STATIC ${CMAKE_SOURCE_DIR}/src/platform/json/JsonInstances.cpp)
  target_include_directories(platform_json PRIVATE ${CMAKE_SOURCE_DIR}/src)
endif()

# chainpaw_use_pch(target [STANDARD]): compile TARGET with the shared precompiled header, or with
# STANDARD the one without JSON.
function(chainpaw_use_pch target)
  if(NOT TARGET chainpaw_pch)
    return()
  endif()
  if("STANDARD" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM chainpaw_pch_std)
  else()
    target_precompile_headers(${target} REUSE_FROM chainpaw_pch)
    target_link_libraries(${target} PRIVATE platform_json)
  endif()
endfunction()

# chainpaw_library(NAME name [DEPS targets...] [STANDARD_PCH])
# A static library of every .cpp under the calling folder, except those in a sub-folder with a
# CMakeLists.txt of its own (that sub-folder is a library of its own); headers are included as
# "platform/runtime/Clock.h" and the like, relative to src/. STANDARD_PCH: few of its files use
# JSON, so it takes the precompiled header without it.
function(chainpaw_library)
  cmake_parse_arguments(ARG "STANDARD_PCH" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS own_lists)
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  if(ARG_STANDARD_PCH)
    chainpaw_use_pch(${ARG_NAME} STANDARD)
  else()
    chainpaw_use_pch(${ARG_NAME})
  endif()
endfunction()

# chainpaw_test(NAME name SOURCES files... [LIBS targets...])
# Tests run headless: no window, no sound card.
function(chainpaw_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${ARG_NAME} PRIVATE
    CHAINPAW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CHAINPAW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  chainpaw_use_pch(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# chainpaw_bench(NAME name SOURCES files... [LIBS targets...])
# Each program prints the goal of each figure beside it (bench/BenchMain.cpp, bench/goals.txt).
function(chainpaw_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET chainpaw_bench_main)
    add_library(chainpaw_bench_main STATIC ${CMAKE_SOURCE_DIR}/bench/BenchMain.cpp)
    target_link_libraries(chainpaw_bench_main PUBLIC benchmark::benchmark)
    target_compile_definitions(chainpaw_bench_main PRIVATE CHAINPAW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} chainpaw_bench_main benchmark::benchmark)
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${ARG_NAME} PRIVATE
    CHAINPAW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CHAINPAW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  chainpaw_use_pch(${ARG_NAME})
endfunction()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
