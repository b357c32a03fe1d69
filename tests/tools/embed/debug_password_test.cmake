# cmake -DEMBED_SCRIPT=cmake/embed.cmake -P debug_password_test.cmake
# The password that a module's debug data is enciphered under, for each way of giving it.
include("${EMBED_SCRIPT}")

set(failures 0)
function(expect given default expected)
  set(ZR_DEBUG_PASSWORD "${default}")
  zr_debug_password(chosen "${given}")
  if(NOT chosen STREQUAL expected)
    message(SEND_ERROR "PASSWORD \"${given}\" with the setting \"${default}\" gave \"${chosen}\"")
  endif()
endfunction()

# Words that CMake's if() takes for false are passwords like any other.
foreach(word 0 no Off N ignore x-NOTFOUND NOTFOUND FALSE)
  expect("${word}" "" "${word}")
  expect("${word}" "setting" "${word}")
endforeach()
expect("secret words" "setting" "secret words")
# Only a missing or empty PASSWORD takes the setting, which may itself be such a word or empty.
expect("" "setting" "setting")
expect("" "0" "0")
expect("" "" "")
