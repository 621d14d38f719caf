# Empty dependencies file for cp_filter.
# This may be replaced when dependencies are built.
