set(ZR_DEBUG_PASSWORD "" CACHE STRING "Password of the debug information that modules carry")
string(REGEX REPLACE "nm$" "addr2line" ZR_ADDR2LINE "${CMAKE_NM}")
string(REGEX REPLACE "nm$" "c++filt" ZR_CXXFILT "${CMAKE_NM}")
set(ZR_EMBED_TOOL "${ZR_BUILD_ROOT}/host/tools/embed/zr_embed")

# zr_debug_password(variable given)
#
# The password for a module's debug data: the given one, or ZR_DEBUG_PASSWORD when none is given.
# Only an empty text means none: "0", "OFF" or "x-NOTFOUND" are passwords like any other, which
# if() alone would take for false.
function(zr_debug_password variable given)
  if("${given}" STREQUAL "")
    set(given "${ZR_DEBUG_PASSWORD}")
  endif()
  set(${variable} "${given}" PARENT_SCOPE)
endfunction()

# zr_embed_debug_data(TARGET target [OPTIONS file] [PASSWORD text] [SYMBOLS id=name...])
#
# Gives a module its embedded data: the target is linked once more from the same sources as
# <target>_unembedded (unstripped, in the folder "unembedded"), the embed tool turns that image's
# line table and symbols into the data, and the target is linked with it as a resource. The
# build fails when that second link moved any code; the target is then stripped. Call it in the
# folder that made the target. OPTIONS is a text file of the module's options, one Name=Value line
# each (tools/embed/options_file.h); a wrong name or value fails the build. Without it the
# defaults go in. PASSWORD protects the names of the debug data in place of ZR_DEBUG_PASSWORD.
function(zr_embed_debug_data)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;OPTIONS;PASSWORD" "SYMBOLS")
  if(NOT WIN32)
    return()
  endif()
  set(target ${arg_TARGET})
  set(first ${target}_unembedded)
  get_target_property(type ${target} TYPE)
  get_target_property(sources ${target} SOURCES)
  if(type STREQUAL "EXECUTABLE")
    add_executable(${first} ${sources})
  else()
    add_library(${first} MODULE ${sources})
    # The linker would derive a library's base from its output path, which differs between the
    # two links, and so would every address in the code.
    target_link_options(${target} PRIVATE -Wl,--disable-auto-image-base)
  endif()
  foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS
                   LINK_OPTIONS WIN32_EXECUTABLE PREFIX SUFFIX OUTPUT_NAME)
    get_target_property(value ${target} ${property})
    # An empty prefix is a setting too: without it the library would be named otherwise.
    if(NOT value STREQUAL "value-NOTFOUND")
      set_property(TARGET ${first} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set_target_properties(${first} PROPERTIES OUTPUT_NAME ${target})
  endif()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/unembedded")
  set_target_properties(${first} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${folder}" LIBRARY_OUTPUT_DIRECTORY "${folder}")

  set(data "${CMAKE_CURRENT_BINARY_DIR}/${target}.oldata")
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_oldata.rc")
  set(object "${CMAKE_CURRENT_BINARY_DIR}/${target}_oldata.o")
  set(password "${CMAKE_CURRENT_BINARY_DIR}/${target}.password")
  file(WRITE "${script}" "OLDATA RCDATA \"${data}\"\n")
  zr_debug_password(chosen "${arg_PASSWORD}")
  file(WRITE "${password}" "${chosen}")
  set(arguments)
  foreach(symbol IN LISTS arg_SYMBOLS)
    list(APPEND arguments --symbol "${symbol}")
  endforeach()
  if(arg_OPTIONS)
    list(APPEND arguments --options "${arg_OPTIONS}")
  endif()
  add_custom_command(OUTPUT "${data}" "${object}"
    COMMAND "${ZR_EMBED_TOOL}" --image "$<TARGET_FILE:${first}>" --output "${data}"
            --objdump "${CMAKE_OBJDUMP}" --nm "${CMAKE_NM}"
            --addr2line "${ZR_ADDR2LINE}" --cxxfilt "${ZR_CXXFILT}" --password-file "${password}"
            ${arguments}
    COMMAND "${CMAKE_RC_COMPILER}" -O coff -i "${script}" -o "${object}"
    DEPENDS ${first} "${ZR_EMBED_TOOL}" "${script}" "${password}" ${arg_OPTIONS}
    COMMENT "Embedding the debug data of ${target}")
  set_source_files_properties("${object}" PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  target_sources(${target} PRIVATE "${object}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${ZR_EMBED_TOOL}" --same-code "$<TARGET_FILE:${first}>" "$<TARGET_FILE:${target}>"
    COMMAND "${CMAKE_STRIP}" "$<TARGET_FILE:${target}>")
endfunction()
