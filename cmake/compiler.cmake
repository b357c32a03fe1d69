set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-g;-Wall;-Wextra;-Wshadow;-Wnon-virtual-dtor;-Werror>")

if(WIN32)
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0501)
  # A fault can throw from any instruction; and every function is one range of code, so that it
  # can be recognised, and named in a report, by its address.
  add_compile_options(
    "$<$<COMPILE_LANGUAGE:CXX>:-O2;-fnon-call-exceptions;-fno-reorder-blocks-and-partition>")
  add_link_options(-static)
else()
  add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()
