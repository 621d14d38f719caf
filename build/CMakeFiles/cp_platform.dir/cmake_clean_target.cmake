file(REMOVE_RECURSE
  "libcp_platform.a"
)
