file(REMOVE_RECURSE
  "libcp_platform_fake.a"
)
