set(ZR_ISOLATE "${PROJECT_SOURCE_DIR}/scripts/lib/isolate")
set(ZR_PYTHON /usr/bin/python3)
set(ZR_TEST_SECONDS 300)

function(_zr_add_test name label)
  add_test(NAME ${label}.${name} COMMAND ${ARGN} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(${label}.${name} PROPERTIES LABELS ${label} TIMEOUT ${ZR_TEST_SECONDS})
endfunction()

function(_zr_add_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "SOURCES;USES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_USES} googletest)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-O0;-g1>")
  set(label ${arg_LABEL} PARENT_SCOPE)
endfunction()

# zr_host_test(NAME LABEL label SOURCES source... USES target...)
# A GoogleTest program of portable code, run on the host under the sanitizers.
function(zr_host_test name)
  if(NOT WIN32)
    _zr_add_test_program(${name} ${ARGN})
    _zr_add_test(${name} ${label} "$<TARGET_FILE:${name}>")
  endif()
endfunction()

# zr_wine_test(NAME LABEL label SOURCES source... USES target...)
# A GoogleTest program for Windows, run in a throw-away prefix on a desktop of its own.
function(zr_wine_test name)
  if(WIN32)
    _zr_add_test_program(${name} ${ARGN})
    _zr_add_test(${name} ${label} "${ZR_ISOLATE}" "${ZR_PYTHON}"
      "${PROJECT_SOURCE_DIR}/scripts/lib/wine_main.py" fresh "$<TARGET_FILE:${name}>")
  endif()
endfunction()

# zr_system_tests(LABEL): every test_*.py of the calling folder becomes one pytest run.
function(zr_system_tests label)
  if(WIN32)
    file(GLOB files CONFIGURE_DEPENDS test_*.py)
    foreach(file IN LISTS files)
      get_filename_component(name "${file}" NAME_WE)
      _zr_add_test(${name} ${label} "${ZR_ISOLATE}" "${ZR_PYTHON}" -m pytest -q "${file}")
    endforeach()
  endif()
endfunction()

# zr_fixture(NAME [DLL | GUI] SOURCES source... [USES target...])
# A small Windows program (console by default) for tests and benchmarks, in build/windows/fixtures/.
function(zr_fixture name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DLL;GUI" "" "SOURCES;USES")
  if(NOT WIN32)
    return()
  elseif(arg_DLL)
    add_library(${name} MODULE ${arg_SOURCES})
  else()
    add_executable(${name} ${arg_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${arg_USES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  set_target_properties(${name} PROPERTIES PREFIX "" WIN32_EXECUTABLE ${arg_GUI}
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fixtures"
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fixtures")
endfunction()

# Adds every folder below the calling one that has a CMakeLists.txt.
function(zr_add_test_folders)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CMakeLists.txt)
  list(REMOVE_ITEM lists CMakeLists.txt)
  foreach(list IN LISTS lists)
    get_filename_component(folder "${list}" DIRECTORY)
    add_subdirectory("${folder}")
  endforeach()
endfunction()
