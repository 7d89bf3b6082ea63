
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/fake/expect_sent.cpp" "CMakeFiles/fake_player.dir/tests/fake/expect_sent.cpp.o" "gcc" "CMakeFiles/fake_player.dir/tests/fake/expect_sent.cpp.o.d"
  "/work/main/tests/fake/fake_player.cpp" "CMakeFiles/fake_player.dir/tests/fake/fake_player.cpp.o" "gcc" "CMakeFiles/fake_player.dir/tests/fake/fake_player.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/native/CMakeFiles/kelotra_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
