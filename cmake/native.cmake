# The command logic against the fake player, with the sanitizers on.
set(KELOTRA_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

add_library(kelotra_core STATIC ${KELOTRA_CORE_SOURCES})
target_include_directories(kelotra_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(kelotra_core PRIVATE -fno-exceptions -fno-rtti)
target_compile_options(kelotra_core PUBLIC ${KELOTRA_SANITIZERS})
target_link_options(kelotra_core PUBLIC ${KELOTRA_SANITIZERS})

find_package(GTest REQUIRED)

add_library(fake_player STATIC tests/fake/fake_player.cpp tests/fake/expect_sent.cpp)
target_link_libraries(fake_player PUBLIC kelotra_core GTest::gtest)

# The controller's portable parts: numbers, fields, templates, JSON.
add_library(controller_core STATIC
    tools/kelotra-call/numbers.cpp tools/kelotra-call/snapshot.cpp
    tools/kelotra-call/templates.cpp tools/kelotra-call/json.cpp)
target_include_directories(controller_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(controller_core PUBLIC ${KELOTRA_SANITIZERS})
target_link_options(controller_core PUBLIC ${KELOTRA_SANITIZERS})

file(GLOB KELOTRA_UNIT_TESTS CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${KELOTRA_UNIT_TESTS})
target_link_libraries(unit_tests PRIVATE fake_player controller_core GTest::gtest_main)

enable_testing()
include(GoogleTest)
gtest_discover_tests(unit_tests)

# Counts the heap allocations of every command (scripts/bench.sh runs it).
add_executable(allocation_count tests/bench/allocation_count.cpp)
target_link_libraries(allocation_count PRIVATE fake_player)
