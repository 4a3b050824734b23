# The fuzz target of the .docx reader: bytes in a buffer read as a .docx.
# The reader's library is instrumented too, so that libFuzzer sees its branches;
# whichever fuzz target comes first does it once.
get_property(lattica_fuzz_instrumented GLOBAL PROPERTY LATTICA_FUZZ_INSTRUMENTED)
if(NOT lattica_fuzz_instrumented)
  foreach(library lattica_richtext suite_common)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endforeach()
  set_property(GLOBAL PROPERTY LATTICA_FUZZ_INSTRUMENTED ON)
endif()
add_executable(docx_fuzzer docx_fuzzer.cpp)
target_compile_options(docx_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(docx_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(docx_fuzzer PRIVATE lattica_richtext Qt6::Gui)
lattica_target_defaults(docx_fuzzer)
