file(REMOVE_RECURSE
  "libcp_streams.a"
)
