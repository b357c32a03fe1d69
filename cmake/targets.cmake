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

# zr_program_resources(TARGET ICON file MANIFEST file PRODUCT name DESCRIPTION text)
# Gives a program its icon, its manifest (a template of the calling folder) and its version
# information, all of the project's version.
function(zr_program_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ICON;MANIFEST;PRODUCT;DESCRIPTION" "")
  set(ZR_NAME "${target}")
  set(ZR_PRODUCT "${arg_PRODUCT}")
  set(ZR_DESCRIPTION "${arg_DESCRIPTION}")
  set(ZR_ICON "${CMAKE_CURRENT_SOURCE_DIR}/${arg_ICON}")
  set(ZR_FILE_VERSION "${PROJECT_VERSION}.0")
  string(REPLACE "." "," ZR_VERSION_COMMAS "${ZR_FILE_VERSION}")
  set(ZR_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  configure_file("${arg_MANIFEST}" "${ZR_MANIFEST}" @ONLY)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/program.rc.in" "${script}" @ONLY)
  set_source_files_properties("${script}" PROPERTIES OBJECT_DEPENDS "${ZR_ICON};${ZR_MANIFEST}")
  target_sources(${target} PRIVATE "${script}")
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
