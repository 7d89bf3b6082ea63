# CMake generated Testfile for 
# Source directory: /work/main
# Build directory: /work/main/build/win32
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[dll_exports]=] "/work/main/tests/export_table_test.sh" "/work/main/build/win32/kelotra.dll" "/work/main/frame")
set_tests_properties([=[dll_exports]=] PROPERTIES  LABELS "static" _BACKTRACE_TRIPLES "/work/main/cmake/win32.cmake;18;add_test;/work/main/cmake/win32.cmake;0;;/work/main/CMakeLists.txt;17;include;/work/main/CMakeLists.txt;0;")
subdirs("tests/e2e")
