# The fuzz target of the RTF reader: bytes read as an RTF file.
# The reader's library is instrumented too, so that libFuzzer sees its branches;
# whichever fuzz target comes first does it once.
get_property(lattica_fuzz_instrumented GLOBAL PROPERTY LATTICA_FUZZ_INSTRUMENTED)
if(NOT lattica_fuzz_instrumented)
  foreach(library lattica_richtext suite_common)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endforeach()
  set_property(GLOBAL PROPERTY LATTICA_FUZZ_INSTRUMENTED ON)
endif()
add_executable(rtf_fuzzer rtf_fuzzer.cpp)
target_compile_options(rtf_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(rtf_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(rtf_fuzzer PRIVATE lattica_richtext Qt6::Gui)
lattica_target_defaults(rtf_fuzzer)
