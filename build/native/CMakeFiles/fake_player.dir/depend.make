# Empty dependencies file for fake_player.
# This may be replaced when dependencies are built.
