# Project-wide flags and the helpers every folder uses to declare its targets.

set(MOSARO_WARNINGS -Wall -Wextra -Wno-unused-parameter)
add_compile_options(-ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

if(WIN32)
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 WINVER=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

if(MOSARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(MOSARO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

set(MOSARO_FIXTURES_DIR ${CMAKE_SOURCE_DIR}/tests/fixtures)

# mosaro_target(target): our warnings and the source root on the include path.
function(mosaro_target target)
  target_compile_options(${target} PRIVATE ${MOSARO_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# mosaro_library(NAME SOURCES ... [WIN32_SOURCES ...] [LIBS ...])
# WIN32_SOURCES (the files under a win32/ folder) join the library only in the mingw builds.
function(mosaro_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;WIN32_SOURCES;LIBS" ${ARGN})
  set(srcs ${ARG_SOURCES})
  if(WIN32)
    list(APPEND srcs ${ARG_WIN32_SOURCES})
  endif()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  mosaro_target(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# How many ctest entries share the cases of a test program (gtest's sharding: each entry runs every
# N-th case), so that no one process is the long pole of a parallel run: NAME=NATIVE/WINDOWS. A
# program not listed is one entry. Sharded entries start first (their cost), until ctest has timed
# a run of its own.
set(MOSARO_TEST_SHARDS
    engine_tests=4/4 shell_tests=4/5 data_tests=2/2 gif_tests=2/1 shell_win32_tests=1/4)

# mosaro_test(NAME SOURCES ... [LIBS ...]): one gtest program, one ctest entry (or a few, as
# MOSARO_TEST_SHARDS says). A process start per case would cost more than most cases (ASan's
# start-up, Wine's); the program prints every case it runs, so a log names the cases that failed or
# never finished (scripts/failed-cases). A Windows program runs through scripts/wine-slot, in the Wine
# prefix and display of the "wine" resource ctest hands it when scripts/test runs several at once;
# the i686 build only compiles it. The main is tests/main's: in the mingw builds it installs the
# folders' Windows platforms first.
function(mosaro_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mosaro_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gmock mosaro_test_main)
  target_compile_definitions(${name} PRIVATE MOSARO_FIXTURES_DIR="${MOSARO_FIXTURES_DIR}")
  if(WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
  endif()
  set(shards 1)
  foreach(entry IN LISTS MOSARO_TEST_SHARDS)
    if(entry MATCHES "^${name}=([0-9]+)/([0-9]+)$")
      if(WIN32)
        set(shards ${CMAKE_MATCH_2})
      else()
        set(shards ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
  set(command $<TARGET_FILE:${name}>)
  if(WIN32)
    set(command ${CMAKE_SOURCE_DIR}/scripts/wine-slot ${command})
  endif()
  foreach(i RANGE 1 ${shards})
    set(entry ${name})
    if(shards GREATER 1)
      set(entry ${name}/${i})
    endif()
    add_test(NAME ${entry} COMMAND ${command})
    set_tests_properties(${entry} PROPERTIES TIMEOUT 300)
    if(shards GREATER 1)
      math(EXPR index "${i} - 1")
      set_tests_properties(${entry} PROPERTIES COST ${shards}
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endif()
    if(WIN32)
      set_tests_properties(${entry} PROPERTIES RESOURCE_GROUPS wine:1)
    endif()
  endforeach()
endfunction()

# The portable libraries, lowest first: what the developer tool, the fuzz targets and the
# benchmarks may use.
set(MOSARO_PORTABLE_LIBRARIES classlib imaging engine gif data sound toolbars themes)

# mosaro_link_portable(TARGET): links every portable library that exists (a folder's library
# joins once it does).
function(mosaro_link_portable target)
  foreach(lib IN LISTS MOSARO_PORTABLE_LIBRARIES)
    if(TARGET ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# mosaro_fuzz(NAME SOURCES ... [LIBS ...]): a libFuzzer target (fuzz preset only).
function(mosaro_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mosaro_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# mosaro_bench(NAME SOURCES ... [LIBS ...]): a Google Benchmark program (native only).
function(mosaro_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mosaro_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# mosaro_folder_library(NAME [LIBS ...]): the library of a subsystem folder, made of every *.cpp
# in the folder and, in the mingw builds, every *.cpp in its win32/ subfolder.
function(mosaro_folder_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB wsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win32/*.cpp)
  mosaro_library(${name} SOURCES ${srcs} WIN32_SOURCES ${wsrcs} LIBS ${ARG_LIBS})
endfunction()

# mosaro_folder_tests(FOLDER [LIBS ...]): FOLDER_tests from every *Test.cpp here, and, in the
# mingw builds, FOLDER_win32_tests from every *Test.cpp in win32/.
function(mosaro_folder_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(GLOB wsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win32/*Test.cpp)
  if(srcs)
    mosaro_test(${folder}_tests SOURCES ${srcs} LIBS ${ARG_LIBS})
  endif()
  if(WIN32 AND wsrcs)
    mosaro_test(${folder}_win32_tests SOURCES ${wsrcs} LIBS ${ARG_LIBS})
  endif()
endfunction()
