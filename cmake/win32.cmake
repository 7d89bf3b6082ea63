# kelotra.dll and the programs that run beside it under Wine, for x86 (the
# win32 preset) and for x86-64 (win64). The two differ only here: the module
# definition's names (cmake/exports_def.cmake), the entry point's symbol, and
# where the 32-bit stand-in player comes from.

# The library needs no C++ runtime: no exceptions, no RTTI, no static
# constructors, and no C runtime start-up either: the platform calls DllMain
# itself, which only answers success. libgcc is linked in so that only system
# DLLs are imported; no timestamp goes into the PE so that the same sources
# give the same bytes.
enable_language(RC)
include(${CMAKE_SOURCE_DIR}/cmake/exports_def.cmake)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(KELOTRA_ENTRY _DllMain@12)
else()
    set(KELOTRA_ENTRY DllMain)
endif()
add_library(kelotra SHARED
    ${KELOTRA_CORE_SOURCES}
    platform/win32.cpp
    frame/exports.cpp
    frame/version.rc
    ${KELOTRA_DEF_FILE})
# frame/release.h is generated from the project's version.
target_include_directories(kelotra PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_compile_options(kelotra PRIVATE -fno-exceptions -fno-rtti -Os)
target_link_options(kelotra PRIVATE -static-libgcc -static-libstdc++ -s -Wl,--no-insert-timestamp
    -nostartfiles -Wl,--entry=${KELOTRA_ENTRY})
target_link_libraries(kelotra PRIVATE user32 advapi32 shell32 comdlg32)
set_target_properties(kelotra PROPERTIES PREFIX "" OUTPUT_NAME kelotra)

enable_testing()
add_test(NAME dll_exports
    COMMAND ${CMAKE_SOURCE_DIR}/tests/export_table_test.sh $<TARGET_FILE:kelotra> ${CMAKE_SOURCE_DIR}/frame)
set_tests_properties(dll_exports PROPERTIES LABELS static)
# The programs we ship or run carry their manifest (manifest/).
add_test(NAME manifest COMMAND ${CMAKE_SOURCE_DIR}/tests/manifest_test.sh
    ${CMAKE_BINARY_DIR}/kelotra-call.exe ${CMAKE_BINARY_DIR}/player-standin.exe)
set_tests_properties(manifest PROPERTIES LABELS static)
# Two release packages from two copies of the tree, and two from one folder,
# must be byte for byte equal, and the packaging empties no folder it did not
# make; the package holds both builds, so one preset checks it.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_test(NAME reproducible COMMAND ${CMAKE_SOURCE_DIR}/tests/reproducible_test.sh)
    add_test(NAME dist_guard COMMAND ${CMAKE_SOURCE_DIR}/tests/dist_guard_test.sh)
    set_tests_properties(reproducible dist_guard PROPERTIES LABELS static)
    # The harness that every Wine suite runs in: its prefix set-up and what it
    # leaves behind.
    add_test(NAME wine_harness COMMAND ${CMAKE_SOURCE_DIR}/tests/wine_harness_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(wine_harness PROPERTIES LABELS wine)
endif()

# The player is a 32-bit program whatever the host's bitness: a 64-bit build
# builds the stand-in as its own 32-bit project and puts it beside the rest.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_subdirectory(standin)
else()
    include(ExternalProject)
    ExternalProject_Add(player-standin
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${CMAKE_BINARY_DIR}/standin-x86
        CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
                   -DCMAKE_BUILD_TYPE=Release -DKELOTRA_STANDIN_ONLY=ON
        BUILD_ALWAYS ON
        INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
            <BINARY_DIR>/player-standin.exe ${CMAKE_BINARY_DIR}/player-standin.exe)
endif()
# Besides the full run under 1252, the cases whose texts pass through the ANSI
# code page run again under a double-byte code page and under UTF-8
# (scripts/wine-test.sh, WINE_TEST_CODE_PAGE): ctest label codepage.
set(KELOTRA_OTHER_CODE_PAGES 932 65001)
add_subdirectory(tests/e2e)
add_subdirectory(tools/kelotra-call)
add_subdirectory(tests/bench)
add_subdirectory(examples)
