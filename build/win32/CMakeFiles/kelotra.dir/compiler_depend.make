# Empty compiler generated dependencies file for kelotra.
# This may be replaced when dependencies are built.
