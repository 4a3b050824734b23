# LATTICA_SANITIZE=ON builds every target of the suite with AddressSanitizer
# and UndefinedBehaviorSanitizer. Undefined behaviour ends the program at once
# (-fno-sanitize-recover), so a test that meets any finding fails; the tests
# get the sanitizers' settings from lattica_add_test (cmake/Warnings.cmake).
if(LATTICA_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "LATTICA_SANITIZE needs GCC or Clang")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Leaks inside the system's libraries that no code of ours can free (see the file).
  set(LATTICA_LSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/cmake/lsan.supp)
endif()
