file(REMOVE_RECURSE
  "libfake_player.a"
)
