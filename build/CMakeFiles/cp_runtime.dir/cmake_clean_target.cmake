file(REMOVE_RECURSE
  "libcp_runtime.a"
)
