
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/commands/playback/transport.cpp" "CMakeFiles/kelotra_core.dir/commands/playback/transport.cpp.o" "gcc" "CMakeFiles/kelotra_core.dir/commands/playback/transport.cpp.o.d"
  "/work/main/frame/text.cpp" "CMakeFiles/kelotra_core.dir/frame/text.cpp.o" "gcc" "CMakeFiles/kelotra_core.dir/frame/text.cpp.o.d"
  "/work/main/frame/version.cpp" "CMakeFiles/kelotra_core.dir/frame/version.cpp.o" "gcc" "CMakeFiles/kelotra_core.dir/frame/version.cpp.o.d"
  "/work/main/player/link.cpp" "CMakeFiles/kelotra_core.dir/player/link.cpp.o" "gcc" "CMakeFiles/kelotra_core.dir/player/link.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
