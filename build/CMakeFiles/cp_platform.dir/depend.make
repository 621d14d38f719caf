# Empty dependencies file for cp_platform.
# This may be replaced when dependencies are built.
