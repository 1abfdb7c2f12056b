# Shared build helpers: libraries from a folder's sources, tests and benchmarks.
include(GoogleTest)

# One precompiled header of the standard headers most files include and nlohmann/json, whose
# parsing is a third of a typical file's compile time; every target reuses it (chainpaw_use_pch),
# so every target must keep the global compile flags. GCC only: the fuzz build (clang) parses
# the headers as written, which also keeps each file's own includes complete.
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
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/chainpaw_pch.cpp CONTENT "// Owner of the shared precompiled header.\n")
  add_library(chainpaw_pch OBJECT ${CMAKE_BINARY_DIR}/chainpaw_pch.cpp)
  target_precompile_headers(chainpaw_pch PRIVATE
    <algorithm> <filesystem> <functional> <map> <memory> <optional> <span> <sstream> <string> <string_view>
    <unordered_map> <vector> <nlohmann/json.hpp>)
endif()

# chainpaw_use_pch(target): compile TARGET with the shared precompiled header.
function(chainpaw_use_pch target)
  if(TARGET chainpaw_pch)
    target_precompile_headers(${target} REUSE_FROM chainpaw_pch)
  endif()
endfunction()

# chainpaw_library(NAME name [DEPS targets...])
# A static library of every .cpp under the calling folder, except those in a sub-folder with a
# CMakeLists.txt of its own (that sub-folder is a library of its own); headers are included as
# "platform/runtime/Clock.h" and the like, relative to src/.
function(chainpaw_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS own_lists)
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  chainpaw_use_pch(${ARG_NAME})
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
