// What Linux does its own way on this build's processor, as its folder's
// linux_abi.h gives it, held to the names that the Linux layer uses. The
// Linux layer includes this, never linux_abi.h itself.
#pragma once

#include "platform/required.h"

namespace linux_abi_placeholders {
PLATFORM_PLACEHOLDER_TYPE(KernelSigaction)
PLATFORM_PLACEHOLDER(setRestorer)
PLATFORM_PLACEHOLDER_TYPE(KernelContext)
PLATFORM_PLACEHOLDER(instructionPointerOf)
PLATFORM_PLACEHOLDER(stackPointerOf)
PLATFORM_PLACEHOLDER(framePointerOf)
PLATFORM_PLACEHOLDER(privilegedSignal)
PLATFORM_PLACEHOLDER(breakpointTrapAdvance)
PLATFORM_PLACEHOLDER(statusFromTrap)
PLATFORM_PLACEHOLDER_TYPE(FileStatus)
PLATFORM_PLACEHOLDER(fileStatus)
PLATFORM_PLACEHOLDER(pollForever)
}  // namespace linux_abi_placeholders
namespace platform::linux_abi {
using namespace ::linux_abi_placeholders;
}  // namespace platform::linux_abi

// Names a linux_abi.h may define where its processor differs, hidden by
// its own as the placeholders are.
namespace linux_abi_defaults {
// SOCK_DGRAM, which the kernel's headers keep to themselves: 2 on every
// processor but MIPS.
inline constexpr int socketDatagram = 2;
}  // namespace linux_abi_defaults
namespace platform::linux_abi {
using namespace ::linux_abi_defaults;
}  // namespace platform::linux_abi

#include "linux_abi.h"  // this processor's

// The kernel's struct sigaction (handler, flags, restorer where there is
// one, the mask of signals: the C library's has another layout), and
// void setRestorer(KernelSigaction&), which fills in the restorer where
// the processor needs one of ours.
PLATFORM_REQUIRE_TYPE("linux_abi.h", platform::linux_abi::KernelSigaction);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::setRestorer);
// The interrupted thread's registers, as the handler's third argument
// points at them, and a reference to each of the three the filter reads
// and changes: instructionPointerOf, stackPointerOf, framePointerOf.
PLATFORM_REQUIRE_TYPE("linux_abi.h", platform::linux_abi::KernelContext);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::instructionPointerOf);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::stackPointerOf);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::framePointerOf);
// int privilegedSignal: SIGSEGV or SIGILL, the signal of an instruction
// that only the kernel may run.
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::privilegedSignal);
// std::uintptr_t breakpointTrapAdvance: how far past the breakpoint
// instruction the kernel reports the instruction pointer.
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::breakpointTrapAdvance);
// std::uint32_t statusFromTrap(const KernelContext*): the Windows status of
// a SIGSEGV or SIGTRAP that the processor's trap alone tells (its trap
// number, or the code in the trap instruction), or 0.
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::statusFromTrap);
// FileStatus and long fileStatus(int, FileStatus*): the call that reads a
// descriptor's status; long pollForever(pollfd*, unsigned long): the call
// that waits for descriptors without a time limit.
PLATFORM_REQUIRE_TYPE("linux_abi.h", platform::linux_abi::FileStatus);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::fileStatus);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::pollForever);

#include "platform/linux/kernel_sigset.h"
