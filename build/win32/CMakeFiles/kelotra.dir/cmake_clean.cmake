file(REMOVE_RECURSE
  "CMakeFiles/kelotra.dir/commands/playback/transport.cpp.obj"
  "CMakeFiles/kelotra.dir/commands/playback/transport.cpp.obj.d"
  "CMakeFiles/kelotra.dir/frame/exports.cpp.obj"
  "CMakeFiles/kelotra.dir/frame/exports.cpp.obj.d"
  "CMakeFiles/kelotra.dir/frame/text.cpp.obj"
  "CMakeFiles/kelotra.dir/frame/text.cpp.obj.d"
  "CMakeFiles/kelotra.dir/frame/version.cpp.obj"
  "CMakeFiles/kelotra.dir/frame/version.cpp.obj.d"
  "CMakeFiles/kelotra.dir/platform/win32.cpp.obj"
  "CMakeFiles/kelotra.dir/platform/win32.cpp.obj.d"
  "CMakeFiles/kelotra.dir/player/link.cpp.obj"
  "CMakeFiles/kelotra.dir/player/link.cpp.obj.d"
  "kelotra.dll"
  "kelotra.pdb"
  "libkelotra.dll.a"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kelotra.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
