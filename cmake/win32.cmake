# kelotra.dll and the programs that run beside it under Wine.

# The library needs no C++ runtime: no exceptions, no RTTI, no static
# constructors, and no C runtime start-up either: the platform calls DllMain
# itself, which only answers success. libgcc is linked in so that only system
# DLLs are imported; no timestamp goes into the PE so that the same sources
# give the same bytes.
enable_language(RC)
add_library(kelotra SHARED
    ${KELOTRA_CORE_SOURCES}
    platform/win32.cpp
    frame/exports.cpp
    frame/version.rc
    frame/kelotra.def)
target_include_directories(kelotra PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(kelotra PRIVATE -fno-exceptions -fno-rtti -Os)
target_link_options(kelotra PRIVATE -static-libgcc -static-libstdc++ -s -Wl,--no-insert-timestamp
    -nostartfiles -Wl,--entry=_DllMain@12)
target_link_libraries(kelotra PRIVATE user32 advapi32 shell32 comdlg32)
set_target_properties(kelotra PROPERTIES PREFIX "" OUTPUT_NAME kelotra)

enable_testing()
add_test(NAME dll_exports
    COMMAND ${CMAKE_SOURCE_DIR}/tests/export_table_test.sh $<TARGET_FILE:kelotra> ${CMAKE_SOURCE_DIR}/frame)
set_tests_properties(dll_exports PROPERTIES LABELS static)
# Two release packages from two copies of the tree must be byte for byte equal.
add_test(NAME reproducible COMMAND ${CMAKE_SOURCE_DIR}/tests/reproducible_test.sh)
set_tests_properties(reproducible PROPERTIES LABELS static)

add_subdirectory(standin)
add_subdirectory(tests/e2e)
add_subdirectory(tools/kelotra-call)
add_subdirectory(tests/bench)
add_subdirectory(examples)
