file(REMOVE_RECURSE
  "libcp_filter.a"
)
