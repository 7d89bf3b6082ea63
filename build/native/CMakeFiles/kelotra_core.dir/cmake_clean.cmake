file(REMOVE_RECURSE
  "CMakeFiles/kelotra_core.dir/commands/playback/transport.cpp.o"
  "CMakeFiles/kelotra_core.dir/commands/playback/transport.cpp.o.d"
  "CMakeFiles/kelotra_core.dir/frame/text.cpp.o"
  "CMakeFiles/kelotra_core.dir/frame/text.cpp.o.d"
  "CMakeFiles/kelotra_core.dir/frame/version.cpp.o"
  "CMakeFiles/kelotra_core.dir/frame/version.cpp.o.d"
  "CMakeFiles/kelotra_core.dir/player/link.cpp.o"
  "CMakeFiles/kelotra_core.dir/player/link.cpp.o.d"
  "libkelotra_core.a"
  "libkelotra_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kelotra_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
