add_library(tovix_options INTERFACE)
if(TOVIX_TESTER_BUILD)
    target_compile_definitions(tovix_options INTERFACE TOVIX_TESTER_BUILD=1)
endif()
target_compile_options(tovix_options INTERFACE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(TOVIX_SANITIZE OR TOVIX_FUZZ)
    target_compile_options(tovix_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                   -fno-omit-frame-pointer)
    target_link_options(tovix_options INTERFACE -fsanitize=address,undefined)
endif()
if(TOVIX_FUZZ)
    # Coverage for the fuzz targets; the tests of the same tree run with it too. clang 14's
    # function-type check cannot lay out the split parts of a coroutine under the fuzzer's
    # instrumentation ("Cannot represent a difference across sections").
    target_compile_options(tovix_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false -Wrestrict, -Wstringop-overflow and -Wmaybe-uninitialized hits inside
    # libstdc++ (strings, variants) at -O3.
    target_compile_options(tovix_options INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-maybe-uninitialized)
endif()
