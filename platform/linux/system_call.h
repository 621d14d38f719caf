// The one way into the kernel. A program linked with a C library makes the
// call through the library's syscall(); the x86-64 program built without
// one has its own instruction (platform/x86_64/system_call.cpp). Either way
// the result is what the kernel returns: a value, or a negated error
// number. There is no errno to set.
#pragma once

namespace platform::linux_abi {

long systemCall(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0,
                long f = 0);
// The same for a call of three arguments (the reads and writes of every
// block), which leaves the registers of the other three as they are.
long systemCall3(long number, long a, long b, long c);

}  // namespace platform::linux_abi
