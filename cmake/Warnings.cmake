# House rules for every target of the suite: strict Qt string handling and
# warnings on. lattica_target_defaults() is called on each target we define.
function(lattica_target_defaults target)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_BEFORE=0x060000)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
endfunction()

# The documents of other programs the tests read (never copied into the
# project): beside the checkout as ../shared/corpus, or where LATTICA_CORPUS says.
set(LATTICA_CORPUS "" CACHE PATH "Folder of the shared corpus of other programs' files")
if(NOT LATTICA_CORPUS AND EXISTS "${CMAKE_SOURCE_DIR}/../shared/corpus")
  get_filename_component(LATTICA_CORPUS "${CMAKE_SOURCE_DIR}/../shared/corpus" ABSOLUTE)
endif()

# lattica_add_test(name SOURCES... LIBS...): one QtTest executable, run by
# ctest with the offscreen platform.
function(lattica_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    LATTICA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    LATTICA_CORPUS="${LATTICA_CORPUS}"
    LATTICA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  lattica_target_defaults(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(environment "QT_QPA_PLATFORM=offscreen")
  if(LATTICA_SANITIZE)
    # Programs the test starts (lattica, lattica-convert) inherit these.
    list(APPEND environment
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${LATTICA_LSAN_SUPPRESSIONS}:print_suppressions=0")
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${environment}"
    TIMEOUT 300)
endfunction()
