// The stack protector's guard, for code built without a C library. It is
// a global (-mstack-protector-guard=global): the usual place, in thread-
// local storage, is one that only a C library sets up. The entry stores
// the kernel's random bytes in it before any protected routine runs; the
// value here only stands until then, and in test programs, which keep it
// (their C library supplies __stack_chk_fail; the entry's file does for
// the programs without one).
#include <cstdint>

extern "C" {
std::uintptr_t __stack_chk_guard = 0x2f8a4e1c6b3d9000u;
}
