// The one way into the kernel. The x86-64 program built without a C
// library, and the AArch64, RISC-V and 64-bit MIPS programs, which link
// one, have their own system-call instruction (the processor folder's
// system_call.cpp, which processor.cmake names); the other programs make
// the call through the C library's syscall() (system_call_libc.cpp). Either
// way the result is what the kernel returns: a value, or a negated error
// number; nothing here reads errno.
#pragma once

namespace platform::linux_abi {

long systemCall(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0,
                long f = 0);
// The same for a call of three arguments (the reads and writes of every
// block), which leaves the registers of the other three as they are.
long systemCall3(long number, long a, long b, long c);

}  // namespace platform::linux_abi
