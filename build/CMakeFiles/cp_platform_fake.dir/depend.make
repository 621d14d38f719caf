# Empty dependencies file for cp_platform_fake.
# This may be replaced when dependencies are built.
