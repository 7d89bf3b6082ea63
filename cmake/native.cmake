# The command logic against the fake player, with the sanitizers on.
set(KELOTRA_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

add_library(kelotra_core STATIC ${KELOTRA_CORE_SOURCES})
target_include_directories(kelotra_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(kelotra_core PRIVATE -fno-exceptions -fno-rtti)
target_compile_options(kelotra_core PUBLIC ${KELOTRA_SANITIZERS})
target_link_options(kelotra_core PUBLIC ${KELOTRA_SANITIZERS})

find_package(GTest REQUIRED)

add_library(fake_player STATIC tests/fake/fake_player.cpp tests/fake/code_page.cpp tests/fake/expect_sent.cpp)
target_link_libraries(fake_player PUBLIC kelotra_core GTest::gtest)

# zlib compresses the stand-in's PNGs, as in the stand-in, and reads them back.
find_package(ZLIB REQUIRED)

# The controller's portable parts: numbers, fields, templates, JSON, the
# routes of paths and the names meant by mistyped ones.
add_library(controller_core STATIC
    tools/kelotra-call/numbers.cpp tools/kelotra-call/snapshot.cpp
    tools/kelotra-call/templates.cpp tools/kelotra-call/json.cpp
    tools/kelotra-call/paths.cpp tools/kelotra-call/suggest.cpp)
target_include_directories(controller_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(controller_core PUBLIC ${KELOTRA_SANITIZERS})
target_link_options(controller_core PUBLIC ${KELOTRA_SANITIZERS})

file(GLOB KELOTRA_UNIT_TESTS CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${KELOTRA_UNIT_TESTS} standin/png.cpp)
target_link_libraries(unit_tests PRIVATE fake_player controller_core GTest::gtest_main ZLIB::ZLIB)

enable_testing()
include(GoogleTest)
gtest_discover_tests(unit_tests)
# The check by which the demo trusts its screenshot, on files of another encoder.
add_test(NAME png_check COMMAND ${CMAKE_SOURCE_DIR}/tests/png_check_test.sh)
# What scripts/setup.sh installs, against a fake package manager.
add_test(NAME setup COMMAND ${CMAKE_SOURCE_DIR}/tests/setup_test.sh)

# Counts the heap allocations of every command (scripts/bench.sh runs it).
add_executable(allocation_count tests/bench/allocation_count.cpp)
target_link_libraries(allocation_count PRIVATE fake_player)

# The library's own cost: the command logic optimised and without the
# sanitizers, against the null platform (scripts/bench.sh runs it).
add_library(kelotra_core_optimised STATIC ${KELOTRA_CORE_SOURCES})
target_include_directories(kelotra_core_optimised PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(kelotra_core_optimised PRIVATE -fno-exceptions -fno-rtti -O2)
add_executable(native_bench tests/bench/native_bench.cpp tests/bench/null_platform.cpp)
target_compile_options(native_bench PRIVATE -O2)
target_link_libraries(native_bench PRIVATE kelotra_core_optimised)
