# The command logic and the fake player under libFuzzer, with the address and
# undefined-behaviour sanitizers; the first report of any of them ends the run.
# scripts/fuzz.sh builds this and runs each target.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "the fuzz targets need clang (libFuzzer)")
endif()

set(KELOTRA_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

add_library(kelotra_core STATIC ${KELOTRA_CORE_SOURCES})
target_include_directories(kelotra_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(kelotra_core PRIVATE -fno-exceptions -fno-rtti)
# Coverage for the fuzzer in everything, its main() only in the targets.
target_compile_options(kelotra_core PUBLIC -fsanitize=fuzzer-no-link ${KELOTRA_FUZZ_SANITIZERS})
target_link_options(kelotra_core PUBLIC ${KELOTRA_FUZZ_SANITIZERS})

# The fake alone, its GoogleTest helpers left out; as objects, so that the
# library's calls into the platform always find it at link time.
add_library(fuzz_fake_player OBJECT tests/fake/fake_player.cpp tests/fake/code_page.cpp)
target_link_libraries(fuzz_fake_player PUBLIC kelotra_core)

foreach(target text title commands)
    add_executable(fuzz_${target} tests/fuzz/${target}_fuzz.cpp)
    target_link_libraries(fuzz_${target} PRIVATE fuzz_fake_player)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
