# Empty dependencies file for cp850to1252.
# This may be replaced when dependencies are built.
