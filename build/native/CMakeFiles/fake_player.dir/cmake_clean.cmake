file(REMOVE_RECURSE
  "CMakeFiles/fake_player.dir/tests/fake/expect_sent.cpp.o"
  "CMakeFiles/fake_player.dir/tests/fake/expect_sent.cpp.o.d"
  "CMakeFiles/fake_player.dir/tests/fake/fake_player.cpp.o"
  "CMakeFiles/fake_player.dir/tests/fake/fake_player.cpp.o.d"
  "libfake_player.a"
  "libfake_player.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fake_player.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
