# GoogleTest is built from Debian's sources with our own compiler and flags,
# so the same sources serve the native (sanitized) tree and the MinGW trees.
include(GoogleTest)

macro(stw_enable_googletest)
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  endif()
endmacro()

# stw_unit_test(<name> [THREADS] SOURCES ... LIBS ...): a native GoogleTest of
# portable code. THREADS marks a test whose code crosses threads: the tsan
# tree (STW_TSAN) builds and runs only those, under the label "threads", and
# its target stw_thread_tests builds them all.
function(stw_unit_test name)
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;LIBS" ${ARGN})
  if(WIN32 OR (STW_TSAN AND NOT ARG_THREADS))
    return()
  endif()
  stw_enable_googletest()
  add_executable(${name} ${ARG_SOURCES})
  stw_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gmock gtest_main)
  if(STW_TSAN)
    if(NOT TARGET stw_thread_tests)
      add_custom_target(stw_thread_tests)
    endif()
    add_dependencies(stw_thread_tests ${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS threads)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# stw_win_test(<name> SOURCES ... LIBS ... [RESOURCES file.rc ...]):
# a GoogleTest built for Windows and run under Wine against the real clipboard,
# registry and windows. Its tests run one at a time: they share one display
# and one clipboard.
function(stw_win_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;RESOURCES" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  stw_enable_googletest()
  add_executable(${name} ${ARG_SOURCES} ${ARG_RESOURCES})
  stw_resource_scripts(${ARG_RESOURCES})
  stw_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gmock gtest_main)
  if(NOT STW_NO_RUN_TESTS)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS wine)
  endif()
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt,
# so that each area keeps its tests in a folder of its own.
function(stw_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
