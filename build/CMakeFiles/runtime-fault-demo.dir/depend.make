# Empty dependencies file for runtime-fault-demo.
# This may be replaced when dependencies are built.
