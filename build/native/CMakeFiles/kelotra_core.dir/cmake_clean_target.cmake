file(REMOVE_RECURSE
  "libkelotra_core.a"
)
