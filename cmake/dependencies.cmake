# zlib, libjpeg and GoogleTest, all from Debian's packages. scripts/build provides them.
get_filename_component(ZR_BUILD_ROOT "${CMAKE_BINARY_DIR}" DIRECTORY)

if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
  add_library(JPEG::JPEG STATIC IMPORTED)
  set_target_properties(JPEG::JPEG PROPERTIES
    IMPORTED_LOCATION "${ZR_BUILD_ROOT}/tools/libjpeg/lib/libjpeg.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ZR_BUILD_ROOT}/tools/libjpeg/include")
else()
  find_package(JPEG REQUIRED)  # Debian's, for the host tests of the JPEG glue
endif()
find_package(ZLIB REQUIRED)

set(GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "Folder of GoogleTest's sources")
add_library(googletest STATIC EXCLUDE_FROM_ALL
  "${GOOGLETEST_SOURCES}/googletest/src/gtest-all.cc"
  "${GOOGLETEST_SOURCES}/googlemock/src/gmock-all.cc"
  "${GOOGLETEST_SOURCES}/googletest/src/gtest_main.cc")
target_include_directories(googletest SYSTEM
  PUBLIC "${GOOGLETEST_SOURCES}/googletest/include" "${GOOGLETEST_SOURCES}/googlemock/include"
  PRIVATE "${GOOGLETEST_SOURCES}/googletest" "${GOOGLETEST_SOURCES}/googlemock")
target_compile_options(googletest PRIVATE -w -O0 -g0)
