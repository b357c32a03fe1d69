add_custom_target(tools) # host programs that the Windows build runs
add_custom_target(dist)  # the programs that we ship

# zr_library(NAME [PORTABLE source...] [WINDOWS source...] [USES target...] [WINDOWS_USES target...])
#
# Makes the calling folder of src/ one library. PORTABLE sources need no windows.h and are built
# for the host too. A folder's headers, included by their path below src/, can be found only by
# targets that use it: that is how the build keeps includes running one way.
function(zr_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PORTABLE;WINDOWS;USES;WINDOWS_USES")
  if(WIN32)
    list(APPEND arg_PORTABLE ${arg_WINDOWS})
    list(APPEND arg_USES ${arg_WINDOWS_USES})
  endif()

  set(include_root "${CMAKE_BINARY_DIR}/include/${name}")
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(parent "${include_root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${include_root}/${folder}" SYMBOLIC)

  if(arg_PORTABLE)
    add_library(${name} STATIC ${arg_PORTABLE})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${include_root}")
  target_link_libraries(${name} ${scope} ${arg_USES})
endfunction()

# zr_ship(TARGET): puts a stripped copy of the program in build/dist/.
function(zr_ship target)
  set(folder "${ZR_BUILD_ROOT}/dist")
  add_custom_command(OUTPUT "${folder}/${target}.exe"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${CMAKE_STRIP}" -o "${folder}/${target}.exe" "$<TARGET_FILE:${target}>"
    DEPENDS ${target})
  add_custom_target(ship_${target} ALL DEPENDS "${folder}/${target}.exe")
  add_dependencies(dist ship_${target})
endfunction()
