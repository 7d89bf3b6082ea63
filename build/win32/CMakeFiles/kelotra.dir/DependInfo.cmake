
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/commands/playback/transport.cpp" "CMakeFiles/kelotra.dir/commands/playback/transport.cpp.obj" "gcc" "CMakeFiles/kelotra.dir/commands/playback/transport.cpp.obj.d"
  "/work/main/frame/exports.cpp" "CMakeFiles/kelotra.dir/frame/exports.cpp.obj" "gcc" "CMakeFiles/kelotra.dir/frame/exports.cpp.obj.d"
  "/work/main/frame/text.cpp" "CMakeFiles/kelotra.dir/frame/text.cpp.obj" "gcc" "CMakeFiles/kelotra.dir/frame/text.cpp.obj.d"
  "/work/main/frame/version.cpp" "CMakeFiles/kelotra.dir/frame/version.cpp.obj" "gcc" "CMakeFiles/kelotra.dir/frame/version.cpp.obj.d"
  "/work/main/platform/win32.cpp" "CMakeFiles/kelotra.dir/platform/win32.cpp.obj" "gcc" "CMakeFiles/kelotra.dir/platform/win32.cpp.obj.d"
  "/work/main/player/link.cpp" "CMakeFiles/kelotra.dir/player/link.cpp.obj" "gcc" "CMakeFiles/kelotra.dir/player/link.cpp.obj.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
