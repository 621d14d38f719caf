# Empty dependencies file for cp_runtime.
# This may be replaced when dependencies are built.
