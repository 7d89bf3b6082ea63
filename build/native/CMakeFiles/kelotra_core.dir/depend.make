# Empty dependencies file for kelotra_core.
# This may be replaced when dependencies are built.
