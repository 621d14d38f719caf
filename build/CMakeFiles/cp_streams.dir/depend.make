# Empty dependencies file for cp_streams.
# This may be replaced when dependencies are built.
